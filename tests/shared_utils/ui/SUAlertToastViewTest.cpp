/*
 * Tests SUAlertToastView on the window that WindowTest provides. The cases check the layout of the
 * toast's box and labels, the timed fade and removal driven by runFor, box positions, the hide
 * helpers and their counts, the delayed show, and which window receives a key-window toast.
 * screen.describe() confirms that the text is actually drawn.
 */
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "shared_utils/ui/SUAlertToastView.h"
#include "tests/support/WindowTest.h"

namespace kovaline {
namespace {

// An application's main window class, which toasts prefer to the key window.
class SUMainWindow : public UIWindow { };

class SUAlertToastViewTest : public WindowTest {
protected:
    // Collects only the host's direct subviews that are toasts.
    std::vector<std::shared_ptr<SUAlertToastView>> toastsOn(const UIView& host) const
    {
        std::vector<std::shared_ptr<SUAlertToastView>> toasts;
        for (const auto& subview : host.subviews()) {
            if (auto toast = std::dynamic_pointer_cast<SUAlertToastView>(subview))
                toasts.push_back(toast);
        }
        return toasts;
    }
};

TEST_F(SUAlertToastViewTest, AKeyWindowToastStandsHighAndFadesAfterThreeSeconds)
{
    // Shown on a 320 by 568 key window.
    auto toast = SUAlertToastView::showOnKeyWindowWithText("已复制到剪贴板");
    ASSERT_EQ(toastsOn(*window), std::vector { toast });
    // The toast covers the whole window but ignores touches, so the views behind it still respond.
    EXPECT_EQ(toast->frame(), window->bounds());
    EXPECT_FALSE(toast->isUserInteractionEnabled());
    const CGFloat textHeight = toast->textLabel()->frame().size.height;
    EXPECT_GT(textHeight, 0);
    // The box has 10 points of side margin, its top 280 above the bottom, and a height of 10
    // padding, plus the text, plus 15.
    EXPECT_EQ(toast->contentView()->frame(), CGRectMake(10, 568 - 280, 300, 10 + textHeight + 15));
    // The text is inset 20 inside the 300-wide box, which leaves 260.
    EXPECT_EQ(toast->textLabel()->frame(), CGRectMake(20, 10, 260, textHeight));
    EXPECT_EQ(toast->alpha(), 1);
    const std::string shownText = R"(text "已复制到剪贴板")";
    EXPECT_NE(screen.describe().find(shownText), std::string::npos) << screen.describe();

    // Still shown at 2.99 seconds; at 3 seconds alpha drops to 0, and 0.25 seconds later the toast
    // is removed.
    runFor(2.99);
    EXPECT_EQ(toast->superview(), window);
    runFor(0.01);
    EXPECT_EQ(toast->alpha(), 0) << "fading out";
    EXPECT_EQ(toast->superview(), window);
    runFor(0.25);
    EXPECT_EQ(toast->superview(), nullptr);
    EXPECT_EQ(screen.describe().find(shownText), std::string::npos) << screen.describe();
}

TEST_F(SUAlertToastViewTest, ATitleGoesAboveTheText)
{
    auto toast = SUAlertToastView::showOnKeyWindowWithText("已复制到剪贴板", "提示");
    // With a title, the text moves down from y 10 to y 40; an empty title removes the title label
    // and the text moves back.
    EXPECT_EQ(toast->titleLabel()->frame(), CGRectMake(10, 5, 280, 25));
    EXPECT_EQ(toast->titleLabel()->font(), UIFont::boldSystemFontOfSize(20));
    EXPECT_EQ(toast->textLabel()->frame().origin, CGPointMake(20, 40));
    toast->setTitle("");
    EXPECT_EQ(toast->titleLabel(), nullptr);
    EXPECT_EQ(toast->textLabel()->frame().origin, CGPointMake(20, 10));
}

TEST_F(SUAlertToastViewTest, PositionPlacesTheBox)
{
    struct Case {
        std::int32_t position;
        CGFloat top;
    };
    // Position 0 puts the box's top 150 above the bottom and 1 puts it 280 above; 2 and -1 both
    // put it at y 100.
    const Case cases[] = { { 0, 568 - 150 }, { 1, 568 - 280 }, { 2, 100 }, { -1, 100 } };
    auto toast = SUAlertToastView::showToView(rootView(), false, "加载中");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        toast->setAppearPostion(c.position);
        EXPECT_EQ(toast->contentView()->frame().origin.y, c.top);
    }
}

TEST_F(SUAlertToastViewTest, AToastWithoutDelayStaysUntilHidden)
{
    auto toast = SUAlertToastView::showToView(rootView(), false, "加载中");
    EXPECT_EQ(toast->alpha(), 1) << "shown at once";
    // A toast shown without a delay stays indefinitely.
    runFor(60);
    EXPECT_EQ(toast->superview(), rootView());
    // Returns true when it removed a toast; with false the removal happens at once.
    EXPECT_TRUE(SUAlertToastView::hiddenFromView(*rootView(), false));
    EXPECT_EQ(toast->superview(), nullptr);
    EXPECT_FALSE(SUAlertToastView::hiddenFromView(*rootView(), false)) << "none left";
}

TEST_F(SUAlertToastViewTest, HidingEarlyCancelsTheDelayedHide)
{
    // Held weakly so the test does not keep the toast alive; its expiry shows that the pending
    // 5-second hide no longer holds it.
    std::weak_ptr<SUAlertToastView> toast = SUAlertToastView::showToView(rootView(), true, "加载中", 5);
    runFor(1);
    EXPECT_TRUE(SUAlertToastView::hiddenFromView(*rootView(), false));
    runUntilIdle();
    EXPECT_TRUE(toast.expired()) << "nothing is left waiting to hide it";
}

TEST_F(SUAlertToastViewTest, HidingAllCountsTheToasts)
{
    SUAlertToastView::showToView(rootView(), false, "一");
    SUAlertToastView::showToView(rootView(), false, "二");
    // Reports how many toasts it hid; with true they stay attached until 0.25 seconds have passed.
    EXPECT_EQ(SUAlertToastView::hiddenAllViewFromView(*rootView(), true), 2u);
    runFor(0.25);
    EXPECT_TRUE(toastsOn(*rootView()).empty());
    EXPECT_EQ(SUAlertToastView::hiddenAllViewFromView(*rootView(), true), 0u);
}

TEST_F(SUAlertToastViewTest, ADelayedToastAppearsAfterHalfASecond)
{
    // The toast appears 0.5 seconds after the call.
    SUAlertToastView::delayShowOnKeyWindowWithText("稍后显示");
    runFor(0.49);
    EXPECT_TRUE(toastsOn(*window).empty());
    runFor(0.01);
    ASSERT_EQ(toastsOn(*window).size(), 1u);
    EXPECT_EQ(toastsOn(*window)[0]->text(), "稍后显示");
}

TEST_F(SUAlertToastViewTest, TheMainWindowIsPreferredToTheKeyWindow)
{
    // A visible SUMainWindow, while the fixture's window stays key.
    auto mainWindow = UIView::create<SUMainWindow>(UIScreen::mainScreen().bounds());
    mainWindow->setHidden(false);
    ASSERT_TRUE(window->isKeyWindow());
    auto toast = SUAlertToastView::showOnKeyWindowWithText("主窗口");
    EXPECT_EQ(toast->superview(), mainWindow);
}

}
}
