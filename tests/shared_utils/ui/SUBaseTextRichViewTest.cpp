/*
 * Tests a text view that draws a string with styled ranges. The tests cover hit-testing a point to
 * a character index, tracking a finger so that a range highlights and calls its targets when the
 * finger lifts, merging range styles into the drawn attributed string, what triggers a redraw,
 * sizing, and vertical placement. The fixture makes one view with a single range over "terms" and
 * points that range at a TapRecorder. It then shows the view in a key window and runs the loop
 * until idle, so every test starts after layout and a first draw.
 */
#include "platform/automation/Screen.h"
#include "shared_utils/ui/SUBaseTextRichView.h"
#include "tests/support/KeyWindow.h"
#include "tests/support/PlatformTest.h"

namespace {

// Counts the touch-up-inside actions of a styled range.
class TapRecorder : public NSObject {
public:
    // Keeps only the first argument, which the tap test compares with the range itself; the second
    // argument is ignored.
    void onTap(std::shared_ptr<NSObject> first, std::shared_ptr<NSObject>) { tapped.push_back(first); }
    std::vector<std::shared_ptr<NSObject>> tapped;
};

class SUBaseTextRichViewTest : public kovaline::PlatformTest {
protected:
    // "read the terms" in a 10-point font: 5 points per character, one line 10 high, centred
    // vertically in a 200 × 40 view, so character i spans x 5i to 5i + 5 and y 15 to 25. The view
    // is shown in a window, where the display pass lays the text out.
    void SetUp() override
    {
        // The base setup runs first, so the platform is ready before any view is made.
        PlatformTest::SetUp();
        view = UIView::create<SUBaseTextRichView>(CGRectMake(0, 0, 200, 40));
        view->setAccessibilityIdentifier("terms");
        // The text is set before the ranges because setting a different text drops them, as
        // SameTextKeepsRangesAndAnotherDropsThem shows.
        view->setText("read the terms");
        view->setFont(UIFont::systemFontOfSize(10));
        // Index 9, length 5 is "terms" in "read the terms", so at 5 points a character the range
        // spans x 45 to 70.
        terms->setRange(NSMakeRange(9, 5));
        terms->setFont(UIFont::systemFontOfSize(10));
        // Red is given only for the touched state, so a red draw of "terms" proves the range is
        // highlighted rather than drawn normally.
        terms->setColor(UIColor::redColor(), SURichTextAttribute::kStateTouched);
        terms->addTarget(recorder, SUTargetObject::selector("onTap", &TapRecorder::onTap), SUBaseTextRichView::kTouchUpInside);
        view->setAttributeArray(SUBaseTextRichView::AttributeList { terms });
        // Hit-testing and the drawn-operation checks depend on the layout that the display pass
        // makes, so the view must be in a window and the loop run until idle.
        kovaline::showInKeyWindow(view);
        runUntilIdle();
    }

    // These are the text operations of the view's last draw; with the range highlighted there are
    // two, and the second draws "terms".
    std::vector<CGContext::DrawText> drawnTexts() const { return kovaline::drawnOperations<CGContext::DrawText>(*view); }

    // Drives touches by accessibility identifier, so "terms" here names the view, not the range.
    kovaline::Screen screen;
    std::shared_ptr<SUBaseTextRichView> view;
    // Built with the fixture, before SetUp configures it and hands it to the view.
    std::shared_ptr<SURichTextAttribute> terms = std::make_shared<SURichTextAttribute>();
    std::shared_ptr<TapRecorder> recorder = std::make_shared<TapRecorder>();
};

TEST_F(SUBaseTextRichViewTest, FindsTheCharacterUnderAPoint)
{
    struct Case {
        const char* name;
        CGPoint point;
        std::size_t index;
    };
    // Traced with 5-point characters: x 1 lies in character 0; x 46 is in the left half of
    // character 9 (45 to 50), giving 9; x 49 is in its right half, giving 10. x 100 is past the
    // text's end at 70, and y 5 is above the line at 15 to 25, so both find nothing.
    const Case cases[] = {
        { "left half of the first character", CGPointMake(1, 20), 0 },
        { "left half of the range's first character", CGPointMake(46, 20), 9 },
        { "right half gives the next index", CGPointMake(49, 20), 10 },
        { "beside the text", CGPointMake(100, 20), SUBaseTextRichView::kNotFound },
        { "above the text", CGPointMake(46, 5), SUBaseTextRichView::kNotFound },
        { "outside the view", CGPointMake(-1, 20), SUBaseTextRichView::kNotFound },
    };
    for (const auto& c : cases) {
        // Names the failing case in the output, since all cases share one test.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(view->characterIndexAtPoint(c.point), c.index);
    }
}

TEST_F(SUBaseTextRichViewTest, AFingerLiftedOnTheRangeCallsItsTargetsOnce)
{
    struct Case {
        const char* name;
        std::vector<CGPoint> path;
        size_t taps;
    };
    // A target fires only when the finger starts on the range and lifts on it. Leaving the text
    // and returning still counts, but ending on other text (x 11 is character 2) or starting there
    // does not.
    const Case cases[] = {
        { "a tap on the range", { CGPointMake(46, 20) }, 1 },
        { "a drag within the range", { CGPointMake(46, 20), CGPointMake(56, 20) }, 1 },
        { "a drag off the text and back onto the range", { CGPointMake(46, 20), CGPointMake(150, 20), CGPointMake(48, 20) }, 1 },
        { "a drag leaving the range for other text", { CGPointMake(46, 20), CGPointMake(11, 20) }, 0 },
        { "a drag from other text onto the range", { CGPointMake(11, 20), CGPointMake(46, 20) }, 0 },
        { "a tap beside the text", { CGPointMake(100, 20) }, 0 },
        { "a tap above the text", { CGPointMake(46, 5) }, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by all cases, so its log is cleared before each one.
        recorder->tapped.clear();
        // A one-point path is a tap, and a longer one is a drag. Either returns true even off the
        // text, because the view accepts every touch on it.
        EXPECT_TRUE(c.path.size() == 1 ? screen.tap("terms", c.path.front()) : screen.drag("terms", c.path))
            << "the label takes every touch";
        // Expects the range object repeated once for each expected tap, and nothing when taps is
        // zero.
        EXPECT_EQ(recorder->tapped, std::vector<std::shared_ptr<NSObject>>(c.taps, terms));
        // After every case the range is back to normal and no attribute is held, so no touch leaks
        // into the next case.
        EXPECT_EQ(terms->state(), SURichTextAttribute::kStateNormal);
        EXPECT_EQ(view->currentTouchUpAtttibute(), nullptr);
    }
}

TEST_F(SUBaseTextRichViewTest, TheRangeUnderAFingerFollowsItAndDrawsHighlighted)
{
    auto finger = screen.press("terms", CGPointMake(46, 20));
    ASSERT_TRUE(finger);
    // While the finger is down, the range under it is the view's current attribute.
    EXPECT_EQ(view->currentTouchUpAtttibute(), terms);
    // The highlight shows only after the redraw that the press schedules.
    runUntilIdle();
    ASSERT_EQ(drawnTexts().size(), 2u);
    EXPECT_EQ(drawnTexts()[1].text, "terms");
    EXPECT_EQ(drawnTexts()[1].color, UIColor::redColor());

    // x 150 is past the text's end at 70, so the highlight drops there.
    finger->moveTo(CGPointMake(150, 20));
    EXPECT_EQ(terms->state(), SURichTextAttribute::kStateNormal) << "off the text";
    // Back over the text at character 2, which is outside the range, the range highlights again:
    // once pressed, it stays tracked over any character.
    finger->moveTo(CGPointMake(11, 20));
    EXPECT_EQ(terms->state(), SURichTextAttribute::kStateTouched) << "over any character";
    // Dropping the finger handle cancels the touch instead of lifting it, so the range returns to
    // normal without calling its target.
    finger.reset();
    EXPECT_EQ(terms->state(), SURichTextAttribute::kStateNormal) << "a cancelled touch lets go";
    EXPECT_TRUE(recorder->tapped.empty());
}

TEST_F(SUBaseTextRichViewTest, RangeWithoutInteractionHighlightsButCallsNoTarget)
{
    terms->setUserInteractionEnabled(false);
    auto finger = screen.press("terms", CGPointMake(46, 20));
    ASSERT_TRUE(finger);
    runUntilIdle();
    // Captured while the finger is still down, so the highlighted draw is checked rather than the
    // one that follows the lift.
    auto touched = drawnTexts();
    finger->lift();

    ASSERT_EQ(touched.size(), 2u);
    EXPECT_EQ(touched[1].text, "terms");
    EXPECT_EQ(touched[1].color, UIColor::redColor());
    EXPECT_TRUE(recorder->tapped.empty());
}

TEST_F(SUBaseTextRichViewTest, SameTextKeepsRangesAndAnotherDropsThem)
{
    // Setting an identical string keeps the attribute list; a different string clears it to no
    // value.
    view->setText("read the terms");
    EXPECT_TRUE(view->attributeArray().has_value());
    view->setText("read the rules");
    EXPECT_FALSE(view->attributeArray().has_value());
}

TEST_F(SUBaseTextRichViewTest, LaterRangesWinFontAndColourWhileUnderlinesStay)
{
    auto underlined = std::make_shared<SURichTextAttribute>();
    underlined->setRange(NSMakeRange(9, 5));
    underlined->setShowUnderLine(true);
    underlined->setFont(UIFont::systemFontOfSize(10));
    auto coloured = std::make_shared<SURichTextAttribute>();
    coloured->setRange(NSMakeRange(9, 5));
    coloured->setFont(UIFont::boldSystemFontOfSize(10));
    coloured->setColor(UIColor::redColor(), SURichTextAttribute::kStateNormal);
    auto plain = std::make_shared<SURichTextAttribute>();
    plain->setRange(NSMakeRange(0, 4));
    // The first list is set only to be replaced by the second, which gives the view two ranges
    // over the same characters.
    view->setAttributeArray(SUBaseTextRichView::AttributeList { underlined, plain });
    view->setAttributeArray(SUBaseTextRichView::AttributeList { underlined, coloured });

    auto string = view->drawAttributedString();
    auto attributes = string->attributesAtIndex(10);
    // Index 10 is inside both ranges of the final list. The later range's bold font and red colour
    // win, while the earlier range's underline is kept.
    EXPECT_EQ(attributes.font, UIFont::boldSystemFontOfSize(10));
    EXPECT_EQ(attributes.foregroundColor, UIColor::redColor());
    EXPECT_EQ(attributes.underlineStyle, 1);
    // Index 0 is outside every range of the final list and keeps the view's black default.
    EXPECT_EQ(string->attributesAtIndex(0).foregroundColor, UIColor::blackColor());
}

TEST_F(SUBaseTextRichViewTest, TextColourAloneDoesNotRedraw)
{
    // Changing only the text colour does not mark the view for display, so the next draw still
    // uses black.
    view->setTextColor(UIColor::redColor());
    EXPECT_FALSE(view->needsDisplay());
    runUntilIdle();
    EXPECT_EQ(drawnTexts()[0].color, UIColor::blackColor());

    // A change that does redraw, here the alignment, makes the new colour show.
    view->setTextAlignment(1);
    runUntilIdle();
    EXPECT_EQ(drawnTexts()[0].color, UIColor::redColor()) << "the next draw uses it";
}

TEST_F(SUBaseTextRichViewTest, SizeToFitAddsFivePointsToTheWidth)
{
    // 14 characters at 5 points give 70, plus 5 is 75 wide; one 10-point line gives a height of
    // 10.
    view->sizeToFit();
    EXPECT_EQ(view->frame(), CGRectMake(0, 0, 75, 10));
}

// Has no shared setup, because each case builds its own view.
class SUBaseTextRichViewPlacementTest : public kovaline::PlatformTest { };

TEST_F(SUBaseTextRichViewPlacementTest, PlacesTheFirstLineByVerticalAlignment)
{
    struct Case {
        const char* name;
        std::string text;
        std::int64_t alignment;
        CGFloat firstTop;
    };
    // A 20-point font gives 20-point lines in a view 100 high; six lines make 120.
    const Case cases[] = {
        { "centre, fits", "hello", 0, 40 },
        { "top, fits", "hello", 1, 0 },
        { "bottom, fits", "hello", 2, 80 },
        { "centre, taller", "a\nb\nc\nd\ne\nf", 0, -10 },
        { "top, taller: the last line ends at the bottom edge", "a\nb\nc\nd\ne\nf", 1, -20 },
        { "bottom, taller: runs out below", "a\nb\nc\nd\ne\nf", 2, 0 },
    };
    // For one 20-point line in a view 100 high, centre gives (100 − 20) / 2 = 40 and bottom gives
    // 80. For six lines (120 high), centre gives (100 − 120) / 2 = −10; top shifts up by the
    // 20-point overflow to −20, and bottom starts at 0 and runs 20 points below the view.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = UIView::create<SUBaseTextRichView>(CGRectMake(0, 0, 200, 100));
        // The size is set before the text, so the lines are laid out with the 20-point font.
        view->setFontSize(20);
        view->setText(c.text);
        view->setTextVerticalAlignment(c.alignment);
        kovaline::showInKeyWindow(view);
        runUntilIdle();
        auto texts = kovaline::drawnOperations<CGContext::DrawText>(*view);
        ASSERT_FALSE(texts.empty());
        // The first text operation's top is where the first line is placed.
        EXPECT_EQ(texts.front().rect.origin.y, c.firstTop);
    }
}

TEST_F(SUBaseTextRichViewPlacementTest, WithoutTextDrawsAndFindsNothing)
{
    auto view = UIView::create<SUBaseTextRichView>(CGRectMake(0, 0, 200, 100));
    kovaline::showInKeyWindow(view);
    runUntilIdle();
    // A view with no text still gets layer contents, but nothing is drawn into them.
    ASSERT_TRUE(view->layer()->contents());
    EXPECT_TRUE(view->layer()->contents()->operations().empty());
    EXPECT_EQ(view->characterIndexAtPoint(CGPointMake(1, 50)), SUBaseTextRichView::kNotFound);

    view->setText("");
    runUntilIdle();
    // Setting an empty string leaves no laid-out lines.
    EXPECT_TRUE(view->lineRecords().empty());
}

}
