/*
 * Checks that TipsViewController shows its tip text in the label whether the text is set before or
 * after the view is loaded. It also checks that the close button dismisses the popup. SetUp puts a
 * plain presenter in a key window, so the popup category has a visible controller to present over.
 */
#include "core/shell/TipsViewController.h"

#include "platform/automation/Screen.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "resources/MainStoryboard.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

class TipsViewControllerTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        tips_ = UIViewController::create<TipsViewController>();
        tips_->setViewBuilder(MainStoryboard::buildTipsView);
        presenter_ = UIViewController::create();
        window_ = UIView::create<UIWindow>(UIScreen::mainScreen().bounds());
        window_->setRootViewController(presenter_);
        window_->makeKeyAndVisible();
    }

    std::shared_ptr<TipsViewController> tips_;
    std::shared_ptr<UIViewController> presenter_;
    std::shared_ptr<UIWindow> window_;
};

TEST_F(TipsViewControllerTest, TextSetBeforeOrAfterLoadingShowsAndCloseDismisses)
{
    tips_->setTips("上月剩余1.5MB流量已经帮您存入银行");
    SUPopupViewController::presentPopupViewController(presenter_, tips_, SUPopupViewController::AnimationType::Fade);
    // The fade presentation needs the run loop to finish before the label is on screen.
    runFor(1);
    EXPECT_EQ(tips_->outlets().lblTips.lock()->text(), "上月剩余1.5MB流量已经帮您存入银行");

    tips_->setTips("恭喜您，获得小林赠送的流量10MB，已存入您的银行！");
    // Setting text while shown updates the label at once, without another run.
    EXPECT_EQ(tips_->outlets().lblTips.lock()->text(), "恭喜您，获得小林赠送的流量10MB，已存入您的银行！");

    ASSERT_TRUE(Screen().tap("btnClose"));
    runFor(1);
    EXPECT_TRUE(SUPopupViewController::popupViewControllers(*presenter_).empty());
    // After dismissal the label is gone from the view tree, not merely hidden.
    EXPECT_FALSE(Screen().find("lblTips"));
}

}
}
