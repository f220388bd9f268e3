/*
 * Tests SURadioGroup, which keeps at most one of its SURadioView subviews on and reports changes
 * to a target, together with the frame limits and layout of SURadioView. The fixture fills a group
 * with three radios whose values are 0 to 2 and whose texts are 1个 to 3个. A PacketForm is
 * registered as the group's target, and it records the value, the text and the on states of all
 * radios at the moment each change is reported.
 */
#include "shared_utils/ui/SURadioGroup.h"
#include "tests/support/PlatformTest.h"

#include <functional>

namespace {

// What the form sees each time the group reports a change.
struct Change {
    std::int64_t value;
    std::optional<std::string> text;
    std::vector<bool> on;
    bool operator==(const Change&) const = default;
};

class PacketForm : public NSObject {
public:
    // Takes a snapshot of the value, the text and every radio's state during the callback, so a
    // test can see states in the middle of a change.
    void onShareCountChanged() { changes.push_back({ group->selectValue(), group->selectText(), states() }); }
    std::vector<bool> states() const
    {
        std::vector<bool> on;
        for (const auto& radio : radios)
            on.push_back(radio->isOn());
        return on;
    }

    std::shared_ptr<SURadioGroup> group;
    std::vector<std::shared_ptr<SURadioView>> radios;
    std::vector<Change> changes;
};

class SURadioGroupTest : public kovaline::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        form->group = UIView::create<SURadioGroup>(CGRectMake(0, 0, 300, 90));
        for (int value = 0; value < 3; ++value) {
            auto radio = UIView::create<SURadioView>(CGRectMake(0, 30.0 * value, 100, 30));
            radio->setValue(value);
            radio->setText(std::to_string(value + 1) + "个");
            form->group->addSubview(radio);
            form->radios.push_back(radio);
        }
        // The target is registered after all three radios are added, so every radio is wired
        // before any test step runs.
        form->group->onSelectValueChangedTarget(form, &PacketForm::onShareCountChanged);
    }

    std::shared_ptr<PacketForm> form = std::make_shared<PacketForm>();
};

TEST_F(SURadioGroupTest, KeepsOneChoiceThroughTapsAndSetValue)
{
    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<Change> changes;
        std::vector<bool> on;
        std::int64_t value;
    };
    auto& radios = form->radios;
    auto& group = form->group;
    // Each step runs in turn on the same group, so each one starts from the state the previous
    // step left.
    const Step steps[] = {
        { "choosing 0 on a fresh group", [&] { group->setSelectValue(0); },
            { { 0, "1个", { true, false, false } } }, { true, false, false }, 0 },
        { "a tap on radio 1 turns radio 0 off first", [&] { UITapGestureRecognizer::tapView(*radios[1]); },
            { { 1, "2个", { false, true, false } } }, { false, true, false }, 1 },
        { "a second tap on radio 1 changes nothing", [&] { UITapGestureRecognizer::tapView(*radios[1]); },
            {}, { false, true, false }, 1 },
        // The group walks its radios in order: it reports radio 0 before it reaches radio 1.
        { "choosing 0 again, the events the group causes get no reaction", [&] { group->setSelectValue(0); },
            { { 0, "1个", { true, true, false } } }, { true, false, false }, 0 },
        { "the same value again does nothing", [&] { group->setSelectValue(0); }, {}, { true, false, false }, 0 },
        { "a value no radio has changes the value only", [&] { group->setSelectValue(7); },
            {}, { true, false, false }, 7 },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Only the changes caused by this step are compared.
        form->changes.clear();
        step.act();
        // Gives the taps and any deferred events time to finish before the step is checked.
        runFor(0.2);
        EXPECT_EQ(form->changes, step.changes);
        EXPECT_EQ(form->states(), step.on);
        EXPECT_EQ(group->selectValue(), step.value);
    }
}

TEST_F(SURadioGroupTest, FreshGroupHasChosenNothing)
{
    // A group that nothing has chosen reports -1 as its value and no text.
    EXPECT_EQ(form->group->selectValue(), -1);
    EXPECT_FALSE(form->group->selectText().has_value());
    // The group counts the three radios it holds.
    EXPECT_EQ(form->group->radios().size(), 3u);
}

TEST_F(SURadioGroupTest, RadioLeavingTheGroupIsNoLongerHeard)
{
    // Once the radio leaves the group, turning it on is not reported, and the group's
    // value-changed targets are removed from it.
    form->radios[2]->removeFromSuperview();
    form->radios[2]->setOn(true);
    EXPECT_TRUE(form->changes.empty());
    EXPECT_TRUE(form->radios[2]->targetsForEvents(UIControlEventValueChanged).empty());
}

TEST_F(SURadioGroupTest, SettingsReachTheRadios)
{
    // Settings made on the group are passed on to each radio it already holds.
    form->group->setRadioInterval(5);
    form->group->setTextSize(12);
    for (const auto& radio : form->radios) {
        EXPECT_EQ(radio->radioInterval(), 5);
        EXPECT_EQ(radio->textFont(), UIFont::systemFontOfSize(12));
    }
}

class SURadioViewTest : public kovaline::PlatformTest { };

TEST_F(SURadioViewTest, KeepsItsFrameWithinLimits)
{
    struct Case {
        const char* name;
        CGRect given;
        CGSize kept;
    };
    // Height is capped at 100 and both sides are raised to at least 10. The same limits apply when
    // the frame is given at creation and when it is set later.
    const Case cases[] = {
        { "too high", CGRectMake(0, 0, 300, 150), CGSizeMake(300, 100) },
        { "too small", CGRectMake(0, 0, 5, 5), CGSizeMake(10, 10) },
        { "within limits", CGRectMake(0, 0, 120, 30), CGSizeMake(120, 30) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UIView::create<SURadioView>(c.given)->frame().size, c.kept);
        auto radio = UIView::create<SURadioView>();
        radio->setFrame(c.given);
        EXPECT_EQ(radio->frame().size, c.kept);
    }
}

TEST_F(SURadioViewTest, LaysOutBoxAndKnobFromTheIntervals)
{
    auto radio = UIView::create<SURadioView>(CGRectMake(0, 0, 120, 30));
    radio->setRadioInterval(5);
    radio->layoutIfNeeded();
    // With an interval of 5, the off box is set 5 points in and is 30 − 2×5 = 20 points square.
    EXPECT_EQ(radio->offBoxView()->frame(), CGRectMake(5, 5, 20, 20));
    EXPECT_EQ(radio->onBoxView()->frame(), CGRectZero);
    EXPECT_EQ(radio->knobView()->frame(), CGRectMake(10, 10, 0, 0));
    EXPECT_EQ(radio->lbText()->frame(), CGRectMake(40, 0, 80, 30));

    // Turning on resizes the knob at once, but the on box replaces the off box only after the
    // 0.2-second run that follows.
    radio->setOn(true);
    EXPECT_EQ(radio->knobView()->frame(), CGRectMake(7, 7, 16, 16));
    EXPECT_EQ(radio->offBoxView()->frame(), CGRectMake(5, 5, 20, 20));
    runFor(0.2);
    EXPECT_EQ(radio->onBoxView()->frame(), CGRectMake(5, 5, 20, 20));
    EXPECT_EQ(radio->offBoxView()->frame(), CGRectZero);
}

}
