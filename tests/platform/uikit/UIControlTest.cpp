/*
 * Checks target-action on UIControl. A fixture wires one Receiver to the touch-down, up-inside and
 * up-outside events, then each test drives touches and reads the recorded event names or the
 * control's state flags.
 */
#include "platform/uikit/UIControl.h"
#include "tests/support/PlatformTest.h"

#include <vector>

namespace kovaline {
namespace {

class Receiver : public NSObject {
public:
    std::vector<std::string> events;
    void onDown(UIControl&) { events.push_back("down"); }
    void onUpInside(UIControl&) { events.push_back("up inside"); }
    void onUpOutside(UIControl&) { events.push_back("up outside"); }
};

class UIControlTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Each member function is bound to its own event; the member initialisers below run before
        // SetUp, so control and receiver already exist.
        control->addTarget(receiver, &Receiver::onDown, UIControlEventTouchDown);
        control->addTarget(receiver, &Receiver::onUpInside, UIControlEventTouchUpInside);
        control->addTarget(receiver, &Receiver::onUpOutside, UIControlEventTouchUpOutside);
    }

    std::shared_ptr<UIControl> control = UIView::create<UIControl>(CGRectMake(0, 0, 40, 40));
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
};

TEST_F(UIControlTest, TouchesSendTheirEventsToTheTargets)
{
    control->touchDown();
    EXPECT_TRUE(control->isHighlighted());
    // true ends the touch inside the control and false outside, which picks the event sent.
    control->touchUp(true);
    control->touchDown();
    control->touchUp(false);
    // The highlight is on between touchDown and touchUp and off after.
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_EQ(receiver->events, (std::vector<std::string> { "down", "up inside", "down", "up outside" }));
}

TEST_F(UIControlTest, DisabledControlsIgnoreTouches)
{
    control->setEnabled(false);
    control->touchDown();
    control->touchUp(true);
    EXPECT_TRUE(receiver->events.empty());
    // Disabled is the only flag set: the ignored touch left no highlight.
    EXPECT_EQ(control->state(), UIControlStateDisabled);
}

TEST_F(UIControlTest, TargetsAreHeldWeaklyAndCanBeRemoved)
{
    // Removes only the touch-down binding; up-inside stays.
    control->removeTarget(receiver.get(), UIControlEventTouchDown);
    control->touchDown();
    control->touchUp(true);
    EXPECT_EQ(receiver->events, std::vector<std::string> { "up inside" });

    EXPECT_EQ(control->targetsForEvents(UIControlEventTouchUpInside).size(), 1u);
    // Drops the test's reference; since targets are held weakly, the control is left with none for
    // any event.
    receiver.reset();
    EXPECT_TRUE(control->targetsForEvents(UIControlEventAllEvents).empty());
    // Sending every event with only released targets delivers to no one.
    control->sendActionsForControlEvents(UIControlEventAllEvents);
}

TEST_F(UIControlTest, StateCombinesTheFlags)
{
    control->setSelected(true);
    control->setHighlighted(true);
    // States are bit flags, combined with OR.
    EXPECT_EQ(control->state(), UIControlStateSelected | UIControlStateHighlighted);
}

}
}
