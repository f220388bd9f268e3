/*
 * Taps a two-segment control in a key window and checks which selections reach a ValueChanged
 * target, what titles the control reports and how the screen describes it. SegmentReceiver records
 * the selected index each time the control fires. SetUp places the control, selects segment 0,
 * adds the target and shows the view before the tests tap it. Only user taps on an enabled control
 * are expected to notify; setting the index in code is not.
 */
#include "platform/automation/Screen.h"
#include "platform/uikit/UISegmentedControl.h"
#include "tests/support/KeyWindow.h"
#include "tests/support/PlatformTest.h"

#include <vector>

namespace kovaline {
namespace {

class SegmentReceiver : public NSObject {
public:
    std::vector<long> changes;
    // The cast relies on the sender being the control this target was added to.
    void onChanged(UIControl& sender) { changes.push_back(static_cast<UISegmentedControl&>(sender).selectedSegmentIndex()); }
};

class UISegmentedControlTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        control->setFrame(CGRectMake(20, 100, 200, 30));
        control->setAccessibilityIdentifier("kinds");
        control->setSelectedSegmentIndex(0);
        control->addTarget(receiver, &SegmentReceiver::onChanged, UIControlEventValueChanged);
        auto view = UIView::create(CGRectMake(0, 0, 320, 568));
        view->addSubview(control);
        window = showInKeyWindow(view);
        runFor(1);
    }

    std::shared_ptr<UISegmentedControl> control = UISegmentedControl::createWithItems({ "登录密码", "交易密码" });
    std::shared_ptr<SegmentReceiver> receiver = std::make_shared<SegmentReceiver>();
    std::shared_ptr<UIWindow> window;
    Screen screen;
};

TEST_F(UISegmentedControlTest, ATapOnAnotherSegmentSelectsItAndTellsTheTargets)
{
    // Points are in the control's own coordinates: 150 and 190 fall in the second segment and 10
    // in the first. The tap at 190 repeats the selection and sends nothing, so exactly two changes
    // are heard.
    ASSERT_TRUE(screen.tap("kinds", CGPointMake(150, 15)));
    ASSERT_TRUE(screen.tap("kinds", CGPointMake(190, 15)));
    ASSERT_TRUE(screen.tap("kinds", CGPointMake(10, 15)));
    EXPECT_EQ(receiver->changes, (std::vector<long> { 1, 0 }));
    EXPECT_EQ(control->titleForSegmentAtIndex(1), "交易密码");
    // An index past the two segments gives an empty title.
    EXPECT_EQ(control->titleForSegmentAtIndex(2), "");
    EXPECT_NE(screen.describe().find("segments \"登录密码\" selected \"交易密码\" #kinds"), std::string::npos);
}

TEST_F(UISegmentedControlTest, SelectingInCodeOrWhileDisabledSendsNothing)
{
    // An index past the two segments clears the selection to kNoSegment rather than being ignored,
    // and selecting in code sends no change.
    control->setSelectedSegmentIndex(5);
    EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::kNoSegment);
    control->setEnabled(false);
    screen.tap("kinds", CGPointMake(150, 15));
    EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::kNoSegment);
    EXPECT_TRUE(receiver->changes.empty());
}

}
}
