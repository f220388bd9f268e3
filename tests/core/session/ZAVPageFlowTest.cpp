/*
 * Drives the shared page flow with the main storyboard's tab controller as the root of a visible
 * window, and checks what each helper presents, pushes or selects and what it stores in the shared
 * context. The static accessors always go back to the shared page flow and context, so each step
 * sees what the one before it left. Tests that present something dismiss it without animation and
 * run the loop until idle before the next case, because presentedTop would otherwise find the old
 * screen. A second fixture loads no storyboard, to check the helpers before any tab controller has
 * registered.
 */
#include "core/session/ZAVPageFlow.h"

#include "core/api/ZAVForcedLogout.h"
#include "core/model/SUTableTreeDataWrap.h"
#include "core/model/ZAVFlowBank.h"
#include "core/model/ZAVFlows.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/RedPacketCheck.h"
#include "core/session/ZAVContext.h"
#include "platform/automation/Screen.h"
#include "platform/uikit/UIScreen.h"
#include "tests/core/session/SessionScenes.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// The phone on every test user; each login is expected to copy it into the context's login phone.
constexpr const char* kFlowPhone = "13300000001";

// The main screen in a visible window, its tab controller registered with the page flow.
class ZAVPageFlowTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        installWithSessionScenes();
        // Counts each run of the red packet check registered as counter; the login flow test
        // expects one run per login.
        RedPacketCheck::setCheck("counter", [this] { ++checks_; });
        window_ = UIView::create<UIWindow>(UIScreen::mainScreen().bounds());
        // Instantiating the initial controller of Main is what registers the tab controller with
        // the page flow, as the first test checks.
        window_->setRootViewController(UIStoryboard::storyboardWithName("Main")->instantiateInitialViewController());
        window_->makeKeyAndVisible();
    }

    static std::shared_ptr<ZAVPageFlow> flow() { return ZAVPageFlow::sharedPageflow(); }
    static std::shared_ptr<ZAVContext> context() { return ZAVContext::sharedContext(); }
    // Null until a tab controller has registered, as the second fixture shows.
    static std::shared_ptr<MainTabController> tabs() { return flow()->tabController(); }

    // Builds a new login info on each call, so no case shares an object with another.
    static std::shared_ptr<ZAVLoginInfo> user()
    {
        auto info = std::make_shared<ZAVLoginInfo>();
        info->setPhone(kFlowPhone);
        info->setEvent_session("session");
        return info;
    }

    // The controller presented over the tab controller, or the top of it when it is a stack.
    static std::shared_ptr<UIViewController> presentedTop()
    {
        auto presented = tabs()->presentedViewController();
        auto navigation = std::dynamic_pointer_cast<UINavigationController>(presented);
        // Unwraps a presented navigation stack to its top controller; otherwise returns the
        // presented controller itself, which is null when nothing is presented.
        return navigation ? navigation->topViewController() : presented;
    }

    std::shared_ptr<UIWindow> window_;
    // Runs of the counter check, read before and after each login.
    int checks_ = 0;
};

TEST_F(ZAVPageFlowTest, TabControllerRegistersWithItsStoryboard)
{
    ASSERT_TRUE(tabs());
    // The storyboard's initial controller is the same object the page flow holds.
    EXPECT_EQ(tabs(), window_->rootViewController());
    EXPECT_EQ(flow()->mainStoryboard(), tabs()->storyboard());
}

TEST_F(ZAVPageFlowTest, ShowLoginAlertsOnlyAfterARandomPasswordLogin)
{
    // The context state set before showLogin, and whether an alert must come before the login
    // screen.
    struct Case {
        const char* name;
        bool loggedIn;
        bool fullLogin;
        bool alert;
    } cases[] = {
        { "logged out", false, false, false },
        { "full login", true, true, false },
        { "SMS random password", true, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The full-login flag is set in every case so that no case inherits the previous one's.
        context()->setUser(c.loggedIn ? user() : nullptr);
        context()->setIsFullLogin(c.fullLogin);

        flow()->showLogin();

        Screen screen;
        auto alert = screen.alert();
        // Only a logged-in user who is not a full login gets the alert; logged out and full login
        // go straight to the login screen.
        EXPECT_EQ(alert.has_value(), c.alert);
        if (alert) {
            EXPECT_EQ(alert->title, "随机密码登录无权限");
            EXPECT_EQ(alert->message, "请使用用户密码重新登录");
            // Taps the first button so the alert is gone before the presented screen is read and
            // before the next case looks for an alert.
            screen.tapAlertButton(0);
        }
        // A login is presented in every case, whether or not an alert came first.
        ASSERT_TRUE(presentedTop());
        EXPECT_EQ(presentedTop()->title(), "LoginNavigationController");
        tabs()->dismissViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(ZAVPageFlowTest, PatternLockHidesTheBackButtonExceptForDeleting)
{
    using enum GestureLockMode;
    struct Case {
        GestureLockMode type;
        std::optional<bool> backButtonHidden;
    } cases[] = { { Unlock, true }, { Set, true }, { Change, true }, { Delete, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        flow()->showPatternLockWithType(c.type);
        auto lock = std::dynamic_pointer_cast<GestureLockUnderTest>(presentedTop());
        ASSERT_TRUE(lock);
        EXPECT_EQ(lock->type_, c.type);
        EXPECT_EQ(lock->backButtonHidden_, c.backButtonHidden);
        // The lock is the only controller on its stack, so there is no screen to go back to.
        EXPECT_EQ(lock->navigationController()->viewControllers().size(), 1u);
        tabs()->dismissViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(ZAVPageFlowTest, SetGestureLeavesTheBackButtonAlone)
{
    // True asks for the Set mode and false for Change.
    for (bool isSet : { true, false }) {
        SCOPED_TRACE(isSet);
        flow()->showSetGesture(isSet);
        auto lock = std::dynamic_pointer_cast<GestureLockUnderTest>(presentedTop());
        ASSERT_TRUE(lock);
        EXPECT_EQ(lock->type_, isSet ? GestureLockMode::Set : GestureLockMode::Change);
        // False in both modes, whereas showPatternLockWithType hides the button for Set and
        // Change.
        EXPECT_FALSE(lock->backButtonHidden_);
        tabs()->dismissViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(ZAVPageFlowTest, LoginFlowKeepsThePasswordOfFullLoginsOnly)
{
    // The stored password that every case starts from; only the last case may replace it, so the
    // cases must stay in this order.
    context()->setLoginPwd("stored1");
    // Only a full login with a non-empty password replaces the stored password; a random password,
    // a missing password or an empty one all leave stored1.
    struct Case {
        const char* name;
        std::optional<std::string> password;
        bool fullLogin;
        std::string storedAfter;
    } cases[] = {
        { "random password keeps the stored one", "987654", false, "stored1" },
        { "full login without password", std::nullopt, true, "stored1" },
        { "full login with empty password", "", true, "stored1" },
        { "full login stores it", "abc123", true, "abc123" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int checksBefore = checks_;
        flow()->loginFlowWithUser(user(), c.password, c.fullLogin);
        // The phone is copied into the login phone whatever the kind of login.
        EXPECT_EQ(context()->user()->phone(), kFlowPhone);
        EXPECT_EQ(context()->loginPhone(), kFlowPhone);
        EXPECT_EQ(context()->isFullLogin(), c.fullLogin);
        EXPECT_EQ(context()->loginPwd(), c.storedAfter);
        // Every login runs the red packet check exactly once.
        EXPECT_EQ(checks_, checksBefore + 1);
    }
}

TEST_F(ZAVPageFlowTest, LogoutFlowEndsTheSessionAndReturnsToTheFirstTab)
{
    // A full login stores abc123; the random password login after it keeps that password but
    // clears the full-login flag, so logout starts from a mixed state.
    context()->setAutoLogin(true);
    flow()->loginFlowWithUser(user(), "abc123", true);
    flow()->loginFlowWithUser(user(), "987654", false);
    context()->setUserFlows(std::make_shared<ZAVFlows>());
    context()->setUserBank(std::make_shared<ZAVFlowBank>());
    context()->setHasShowLastMonth(true);
    context()->setHasShowRule(true);
    // Cached data of the previous user, which logout must empty.
    context()->cache()["friends"] = std::string("previous user's list");
    // Deepens the first tab's stack and selects another tab, so that the return to the first tab's
    // root can be observed.
    flow()->pushViewControllerWithName("DataRecordViewController", tabs()->getNavigationControllerByIndex(0), flow()->mainStoryboard(), false);
    flow()->turnToTabByIndex(2);

    flow()->logoutFlow();

    EXPECT_FALSE(context()->user());
    EXPECT_FALSE(context()->userFlows());
    EXPECT_FALSE(context()->userBank());
    EXPECT_EQ(context()->bankDataWrap()->count(), 0);
    EXPECT_FALSE(context()->isFullLogin());
    EXPECT_FALSE(context()->hasShowLastMonth());
    EXPECT_FALSE(context()->hasShowRule());
    EXPECT_TRUE(context()->cache().empty());
    // Logout presents the login with no alert in front of it.
    EXPECT_FALSE(Screen().alert());
    ASSERT_TRUE(presentedTop());
    EXPECT_EQ(presentedTop()->title(), "LoginNavigationController");
    EXPECT_EQ(tabs()->selectedIndex(), 0u);
    // The first tab's stack is popped back to its root.
    EXPECT_EQ(tabs()->getNavigationControllerByIndex(0)->viewControllers().size(), 1u);
    // What the login screen offers again.
    EXPECT_EQ(context()->loginPhone(), kFlowPhone);
    // The password of the earlier full login survives, not the later random one.
    EXPECT_EQ(context()->loginPwd(), "abc123");
    EXPECT_TRUE(context()->autoLogin());
}

TEST_F(ZAVPageFlowTest, ForcedLogoutAlertsThenLogsOut)
{
    flow()->loginFlowWithUser(user(), "abc123", true);
    // Unlike logoutFlow, this shows an alert that carries the given message and has no title, and
    // the user is already cleared while the alert is shown.
    ZAVForcedLogout::perform("您的账户已被迫下线，请重新登录");
    auto alert = Screen().alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "您的账户已被迫下线，请重新登录");
    EXPECT_FALSE(alert->title);
    EXPECT_FALSE(context()->user());
    EXPECT_TRUE(presentedTop());
}

TEST_F(ZAVPageFlowTest, TabIndexesOutsideTheTabsAreIgnored)
{
    flow()->turnToTabByIndex(1);
    // Negative values and values past the last tab are ignored; because 3 is accepted below and 4
    // is not, the storyboard has four tabs, indexed 0 to 3.
    for (int index : { -1, 4, 5 }) {
        SCOPED_TRACE(index);
        flow()->turnToTabByIndex(index);
        EXPECT_EQ(tabs()->selectedIndex(), 1u);
    }
    flow()->turnToTabByIndex(3);
    EXPECT_EQ(tabs()->selectedIndex(), 3u);
}

TEST_F(ZAVPageFlowTest, SceneHelpersPushReplaceAndSetIntoTabs)
{
    auto storyboard = flow()->mainStoryboard();
    auto navigation = tabs()->getNavigationControllerByIndex(1);

    // Pushes onto tab 1's stack, which then holds two controllers with the new one on top.
    auto pushed = flow()->setViewControllerWithName("DataRecordViewController", 1, false, storyboard, false);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->topViewController(), pushed);

    // Swaps the pushed controller for another scene in place, so the stack still holds two.
    auto replacement = flow()->replaceViewController(pushed, "SendResultViewController", navigation, storyboard, false);
    ASSERT_TRUE(replacement);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->topViewController(), replacement);
    // An identifier the storyboard lacks yields null.
    EXPECT_FALSE(flow()->replaceViewController(replacement, "NoSuchScene", navigation, storyboard, false));

    // Here the scene becomes the only controller on tab 3, and that tab is selected.
    auto root = flow()->turnToViewControllerWithName("DataRecordViewController", 3, true, storyboard);
    EXPECT_EQ(tabs()->selectedIndex(), 3u);
    EXPECT_EQ(tabs()->getNavigationControllerByIndex(3)->viewControllers(), std::vector<std::shared_ptr<UIViewController>> { root });
}

// Before the tab controller registered, presentations and tab helpers do nothing.
class ZAVPageFlowWithoutTabsTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Neither a window nor a storyboard is loaded here, so the page flow never gets a tab
        // controller.
        installWithSessionScenes();
    }
};

TEST_F(ZAVPageFlowWithoutTabsTest, NothingIsPresentedButTheAlertStillShows)
{
    auto flow = ZAVPageFlow::sharedPageflow();
    auto info = std::make_shared<ZAVLoginInfo>();
    info->setPhone(kFlowPhone);
    // A logged-in user, so showLogin raises its alert even though there is nothing to present
    // over.
    ZAVContext::sharedContext()->setUser(info);

    flow->showLogin();
    flow->showRegisterViewController();
    flow->showPatternLockWithType(GestureLockMode::Unlock);
    flow->turnToTabByIndex(1);

    EXPECT_TRUE(Screen().alert());
    EXPECT_FALSE(flow->tabController());
    // The main storyboard is available by name before any tab controller has registered.
    EXPECT_EQ(flow->mainStoryboard()->name(), "Main");
    // Both tab helpers return null when there is no tab controller.
    EXPECT_FALSE(flow->setViewControllerWithName("DataRecordViewController", 0, true, flow->mainStoryboard(), false));
    EXPECT_FALSE(flow->turnToViewControllerWithName("DataRecordViewController", 0, true, flow->mainStoryboard()));
}

}
}
