/*
 * Checks the tab controller at the root of the main scene: the colour and size of its tab bar's
 * selection indicator, the range of its lookup of navigation controllers by index, and which tab
 * taps it lets through or turns into a login, depending on the shared login state. A second
 * fixture starts the test service and points the service address at it. It then launches the whole
 * application and walks through the splash and guide screens until the tabs appear. Finally it
 * checks that the page flow holds these same tabs and storyboard, and keeps them when a login is
 * shown over them.
 */
#include "bank/ZAVTabController.h"

#include "core/model/ServiceAddress.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/AppDelegate.h"
#include "core/shell/ZAVTheme.h"
#include "core/shell/ZavTabBar.h"
#include "platform/uikit/UIApplication.h"
#include "tests/support/ScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

class ZAVTabControllerTest : public ScreenTest {
protected:
    // Yields null when the window's root view controller is not a ZAVTabController.
    std::shared_ptr<ZAVTabController> tabs() const
    {
        return std::dynamic_pointer_cast<ZAVTabController>(window_->rootViewController());
    }
};

TEST_F(ZAVTabControllerTest, MainSceneBacksTheSelectedTabWithTheBrandColour)
{
    // The cast and assert require the bar to be a ZavTabBar, whose indicator colour and image are
    // checked below.
    auto bar = std::dynamic_pointer_cast<ZavTabBar>(tabs()->tabBar());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->items().size(), static_cast<size_t>(ZAVTabController::kTabCount));
    EXPECT_EQ(bar->selectionIndicatorColor(), ZAVTheme::sharedTheme()->ZAVBlue());
    ASSERT_TRUE(bar->selectionIndicatorImage());
    // The indicator image must be 4 points wider than one button's share of the bar and 1 point
    // taller than the bar; for instance a 320-point bar over four tabs gives 80-point buttons and
    // an 84-point image.
    CGFloat buttonWidth = bar->bounds().size.width / ZAVTabController::kTabCount;
    EXPECT_EQ(bar->selectionIndicatorImage()->size(), CGSizeMake(buttonWidth + 4, UITabBar::kHeight + 1));
}

TEST_F(ZAVTabControllerTest, NavigationControllersByIndexStayWithinTheTabs)
{
    auto tabs = this->tabs();
    // Each in-range index must give the very controller at that position in viewControllers, so
    // the lookup follows the tab order.
    for (int index = 0; index < ZAVTabController::kTabCount; ++index) {
        SCOPED_TRACE(index);
        auto navigation = tabs->getNavigationControllerByIndex(index);
        ASSERT_TRUE(navigation);
        EXPECT_EQ(navigation, tabs->viewControllers().at(static_cast<size_t>(index)));
    }
    // One below zero, exactly the count and far above it must all give null.
    for (int index : { -1, ZAVTabController::kTabCount, 1000 }) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(tabs->getNavigationControllerByIndex(index));
    }
}

TEST_F(ZAVTabControllerTest, GuardAsksForALoginWhereTheTabNeedsOne)
{
    // How a case logs in before its tap: not at all, only through the page flow without the login
    // flag, or through the login screen.
    enum class Login { None, PageFlowOnly, LoginScreen };
    struct Case {
        const char* name;
        Login login;
        const char* tab;
        bool selected;
    } cases[] = {
        { "logged out, the shown tab again", Login::None, "tab:0", true },
        { "logged out, another tab", Login::None, "tab:1", false },
        { "logged out, the settings", Login::None, "tab:3", false },
        { "logged in without the login flag, the bank", Login::PageFlowOnly, "tab:1", true },
        { "logged in without the login flag, the settings", Login::PageFlowOnly, "tab:3", false },
        { "logged in on the login screen, the settings", Login::LoginScreen, "tab:3", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts logged out, so a login from the previous case does not carry over.
        ZAVContext::sharedContext()->setHasLogin(false);
        if (c.login == Login::PageFlowOnly)
            logInWithoutTheLoginFlag();
        if (c.login == Login::LoginScreen)
            logIn();
        auto tabs = this->tabs();
        // The index is read after the four-character "tab:" prefix, so "tab:3" gives 3.
        size_t index = static_cast<size_t>(std::stoi(std::string(c.tab).substr(4)));

        screen_.tap(c.tab);
        runFor(1);
        // An allowed tap selects the tab and shows no login; a refused one leaves the selection
        // elsewhere and shows the login scene instead.
        EXPECT_EQ(tabs->selectedIndex() == index, c.selected);
        EXPECT_EQ(visibleScene() == "LoginViewController", !c.selected) << visibleScene();

        // Only refused taps leave a login presented that must be closed before the log-out.
        if (!c.selected)
            closePresented();
        // The log-out shows the login screen over the first tab.
        ZAVPageFlow::sharedPageflow()->logoutFlow();
        // Closes the login shown by the log-out, and the check below requires the first tab to be
        // selected again before the next case.
        closePresented();
        ASSERT_EQ(tabs->selectedIndex(), 0u);
    }
}

// The application launched as on a device, after the splash pages, against the stand-in service.
class ZAVTabControllerLaunchTest : public ApplicationTest {
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        // The service must run and the address must point at it before anything in the application
        // asks for it.
        ASSERT_TRUE(service_.start());
        ServiceAddress::setBaseUrl(service_.baseUrl());
    }

    void TearDown() override
    {
        // Torn down in the reverse order of SetUp.
        service_.stop();
        ApplicationTest::TearDown();
    }

    StandInService service_;
};

TEST_F(ZAVTabControllerLaunchTest, FirstLaunchAfterTheGuideShowsTheTabsRegisteredWithThePageFlow)
{
    auto delegate = std::make_shared<AppDelegate>();
    UIApplication::sharedApplication()->launch(delegate, "Main");
    runFor(1);
    Screen screen;
    auto window = UIApplication::sharedApplication()->keyWindow();
    ASSERT_TRUE(window);
    // The splash screen is the first root; two left swipes and a tap on "wizard" move it on to the
    // guide.
    ASSERT_EQ(window->rootViewController()->sceneIdentifier(), "ZAVSplashViewController");
    ASSERT_TRUE(screen.swipe("wizard", SwipeDirection::Left));
    ASSERT_TRUE(screen.swipe("wizard", SwipeDirection::Left));
    ASSERT_TRUE(screen.tap("wizard"));
    ASSERT_EQ(window->rootViewController()->sceneIdentifier(), "ZAVGuideViewController");
    // Taps the guide image until the root changes; each tap must succeed, or the test stops here.
    while (window->rootViewController()->sceneIdentifier() == "ZAVGuideViewController")
        ASSERT_TRUE(screen.tap("imgGuide"));
    runFor(1);

    auto shown = std::dynamic_pointer_cast<ZAVTabController>(window->rootViewController());
    ASSERT_TRUE(shown);
    // The page flow must have recorded this exact controller, and its storyboard as the main one.
    EXPECT_EQ(ZAVPageFlow::sharedPageflow()->tabController(), shown);
    EXPECT_EQ(ZAVPageFlow::sharedPageflow()->mainStoryboard(), shown->storyboard());
    // A later appearance of the same tabs does not register anything again: the login presented
    // over them comes back to these tabs.
    ZAVPageFlow::sharedPageflow()->showLogin();
    runFor(1);
    // The login is presented over the tabs rather than replacing the root.
    EXPECT_EQ(screen.visibleController()->sceneIdentifier(), "LoginViewController");
    EXPECT_EQ(ZAVPageFlow::sharedPageflow()->tabController(), shown);
}

}
}
