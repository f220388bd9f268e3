/*
 * Shows the splash or the guide scene of the storyboard Splash as the root of a window that the
 * page flow holds, drives it with taps and swipes through the screen automation, and checks which
 * scene becomes the root. The setup marks the installation as past its first run and guided before
 * handing the window to the page flow, which is where the guide's last tap places the tab
 * controller. show swaps the root and runs the loop until idle, so the scene's outlets can be read
 * right after it returns.
 */
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/ZAVGuideViewController.h"
#include "core/shell/ZAVSplashViewController.h"
#include "platform/automation/Screen.h"
#include "platform/uikit/UIScreen.h"
#include "tests/core/session/SessionScenes.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// The splash or the guide of the installed application as the root of the page flow's window.
class FirstRunScreensTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        installWithSessionScenes();
        window_ = UIView::create<UIWindow>(UIScreen::mainScreen().bounds());
        window_->makeKeyAndVisible();
        ZAVContext::sharedContext()->setFirstRunApp(false);
        ZAVContext::sharedContext()->setHasGuided(true);
        // The page flow replaces this window's root when the splash or the guide finishes.
        ZAVPageFlow::sharedPageflow()->setAppRootWindow(window_);
    }

    // The scene of the storyboard "Splash" as the window's root.
    template <class Controller>
    std::shared_ptr<Controller> show(const std::string& identifier)
    {
        auto controller = std::dynamic_pointer_cast<Controller>(
            UIStoryboard::storyboardWithName("Splash")->instantiateViewControllerWithIdentifier(identifier));
        window_->setRootViewController(controller);
        // Lets the new root load before its outlets are read.
        runUntilIdle();
        return controller;
    }

    std::shared_ptr<ZAVSplashViewController> showSplash() { return show<ZAVSplashViewController>("ZAVSplashViewController"); }
    std::shared_ptr<ZAVGuideViewController> showGuide() { return show<ZAVGuideViewController>("ZAVGuideViewController"); }

    std::string rootScene() const { return window_->rootViewController()->sceneIdentifier(); }

    std::shared_ptr<UIWindow> window_;
    // Finds views by the names that serve as tap targets, wizard and imgGuide.
    Screen screen_;
};

TEST_F(FirstRunScreensTest, SplashShowsThreePagesWithoutPageControl)
{
    auto splash = showSplash();
    auto wizard = splash->outlets().wizard.lock();
    EXPECT_TRUE(wizard->sliderPC()->isHidden());
    EXPECT_TRUE(wizard->enablePageTouch());
    EXPECT_EQ(wizard->pageCount(), 3);
    auto first = std::dynamic_pointer_cast<UIImageView>(wizard->cachedPages().at(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->image()->name(), "splash1.jpg");
    EXPECT_EQ(first->contentMode(), UIViewContentMode::ScaleAspectFill);
}

TEST_F(FirstRunScreensTest, OnlyATapOnTheLastSplashPageOpensTheGuide)
{
    showSplash();
    // A tap on page 0 or 1 leaves the splash in place; two swipes to the left reach the last page.
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(screen_.tap("wizard"));
        EXPECT_EQ(rootScene(), "ZAVSplashViewController");
        ASSERT_TRUE(screen_.swipe("wizard", SwipeDirection::Left));
    }
    auto last = std::dynamic_pointer_cast<UIImageView>(std::dynamic_pointer_cast<ZAVSplashViewController>(window_->rootViewController())->outlets().wizard.lock()->cachedPages().at(2));
    EXPECT_EQ(last->image()->name(), "splash3.jpg");
    // Only on page 2 does a tap replace the root with the guide, and the guide is then marked as
    // seen.
    ASSERT_TRUE(screen_.tap("wizard"));
    EXPECT_EQ(rootScene(), "ZAVGuideViewController");
    EXPECT_TRUE(ZAVContext::sharedContext()->hasGuided());
}

TEST_F(FirstRunScreensTest, SwipingPastTheLastSplashPageOpensTheGuide)
{
    showSplash();
    for (int swipe = 0; swipe < 2; ++swipe)
        ASSERT_TRUE(screen_.swipe("wizard", SwipeDirection::Left));
    EXPECT_EQ(rootScene(), "ZAVSplashViewController");
    // A third swipe to the left goes past the last page; unlike the tap, the switch to the guide
    // needs a tenth of a second on the loop.
    ASSERT_TRUE(screen_.swipe("wizard", SwipeDirection::Left));
    runFor(0.1);
    EXPECT_EQ(rootScene(), "ZAVGuideViewController");
}

TEST_F(FirstRunScreensTest, GuideShowsFiveImagesThenTheMainScreen)
{
    auto guide = showGuide();
    auto image = guide->outlets().imgGuide.lock();
    EXPECT_EQ(image->image()->name(), "guide1.jpg");
    // Each of the first four taps shows the next image, guide2 to guide5, with the guide still the
    // root; the fifth tap puts the tab controller there.
    for (int shown = 2; shown <= 5; ++shown) {
        SCOPED_TRACE(shown);
        ASSERT_TRUE(screen_.tap("imgGuide"));
        EXPECT_EQ(image->image()->name(), "guide" + std::to_string(shown) + ".jpg");
        EXPECT_EQ(window_->rootViewController(), guide);
    }
    ASSERT_TRUE(screen_.tap("imgGuide"));
    EXPECT_TRUE(std::dynamic_pointer_cast<TabsUnderTest>(window_->rootViewController()));
    EXPECT_EQ(ZAVPageFlow::sharedPageflow()->tabController(), window_->rootViewController());
}

}
}
