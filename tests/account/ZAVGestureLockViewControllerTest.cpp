#include "account/ZAVGestureLockViewController.h"

#include "core/session/ZAVPageFlow.h"
#include "platform/automation/Screen.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/ApplicationTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// The main scene of the real "Main" storyboard on screen.
class ZAVGestureLockViewControllerTest : public ApplicationTest {
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        window_ = UIView::create<UIWindow>(UIScreen::mainScreen().bounds());
        window_->setRootViewController(UIStoryboard::storyboardWithName("Main")->instantiateInitialViewController());
        window_->makeKeyAndVisible();
    }

    static std::shared_ptr<ZAVGestureLockViewController> presentedLock()
    {
        auto navigation = std::dynamic_pointer_cast<UINavigationController>(
            ZAVPageFlow::sharedPageflow()->tabController()->presentedViewController());
        return navigation ? std::dynamic_pointer_cast<ZAVGestureLockViewController>(navigation->topViewController()) : nullptr;
    }

    std::shared_ptr<UIWindow> window_;
};

// The page flow decides before the lock screen's view has loaded; the decision holds at load.
TEST_F(ZAVGestureLockViewControllerTest, BackButtonHiddenByThePageFlowStaysHiddenAfterLoading)
{
    using enum GestureLockMode;
    struct Case {
        GestureLockMode type;
        bool hidden;
    } cases[] = { { Unlock, true }, { Change, true }, { Delete, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ZAVPageFlow::sharedPageflow()->showPatternLockWithType(c.type);
        auto lock = presentedLock();
        ASSERT_TRUE(lock);
        EXPECT_EQ(lock->type(), c.type);
        ASSERT_TRUE(lock->isViewLoaded());
        EXPECT_EQ(lock->backButtonItem()->isHidden(), c.hidden);
        EXPECT_EQ(Screen().find("backButtonItem") != nullptr, !c.hidden);
        ZAVPageFlow::sharedPageflow()->tabController()->dismissViewControllerAnimated(false);
        runFor(1);
    }
}

TEST_F(ZAVGestureLockViewControllerTest, BackDismissesALoneLockAndPopsAPushedOne)
{
    ZAVPageFlow::sharedPageflow()->showPatternLockWithType(GestureLockMode::Delete);
    ASSERT_TRUE(Screen().tap("backButtonItem"));
    runFor(1);
    EXPECT_FALSE(ZAVPageFlow::sharedPageflow()->tabController()->presentedViewController());

    auto navigation = ZAVPageFlow::sharedPageflow()->tabController()->getNavigationControllerByIndex(3);
    auto lock = ZAVPageFlow::sharedPageflow()->pushViewControllerWithName("ZAVGestureLockViewController", navigation,
        ZAVPageFlow::sharedPageflow()->mainStoryboard(), false);
    ZAVPageFlow::sharedPageflow()->turnToTabByIndex(3);
    runFor(1);
    ASSERT_TRUE(Screen().tap("backButtonItem"));
    runFor(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

}
}
