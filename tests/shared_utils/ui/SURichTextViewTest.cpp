/*
 * Tests SURichTextView, which styles the occurrences of given bold strings within its text,
 * keeping an attribute list with one range per styled occurrence. The match mode and the assigned
 * range decide which occurrences are kept. The fixture reads those ranges back. Drawing tests
 * count the text runs recorded in the view's drawn operations to see the bold font and colour that
 * are applied.
 */
#include "shared_utils/ui/SURichTextView.h"
#include "tests/support/KeyWindow.h"
#include "tests/support/PlatformTest.h"

namespace {

class SURichTextViewTest : public kovaline::PlatformTest {
protected:
    static std::vector<NSRange> rangesOf(const SURichTextView& view)
    {
        std::vector<NSRange> ranges;
        // A view with no attribute list reads as having no ranges.
        for (const auto& attribute : view.attributeArray().value_or(SUBaseTextRichView::AttributeList {}))
            ranges.push_back(attribute->range());
        return ranges;
    }
};

TEST_F(SURichTextViewTest, StylesTheOccurrencesTheMatchModeKeeps)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> bold;
        std::int32_t mode;
        NSRange window;
        std::vector<NSRange> ranges;
    };
    // Mode 0 keeps every occurrence, 1 the first, 2 the last, and 3 only those that start inside
    // the assigned range. Ranges are given as location and length.
    const Case cases[] = {
        { "every one", "ab ab ab", { "ab" }, 0, {}, { { 0, 2 }, { 3, 2 }, { 6, 2 } } },
        { "the first", "ab ab ab", { "ab" }, 1, {}, { { 0, 2 } } },
        { "the last", "ab ab ab", { "ab" }, 2, {}, { { 6, 2 } } },
        { "starting inside the assigned range", "ab ab ab", { "ab" }, 3, { 2, 4 }, { { 3, 2 } } },
        { "assigned range left at zero", "ab ab ab", { "ab" }, 3, {}, {} },
        { "an unknown mode acts as every one", "ab ab ab", { "ab" }, 9, {}, { { 0, 2 }, { 3, 2 }, { 6, 2 } } },
        { "occurrences never overlap", "aaa", { "aa" }, 0, {}, { { 0, 2 } } },
        { "a string listed twice styles each range once", "ab ab", { "ab", "ab" }, 0, {}, { { 0, 2 }, { 3, 2 } } },
        { "letter case counts", "Ab ab", { "ab" }, 0, {}, { { 3, 2 } } },
        { "ranges count UTF-16 units", "\U0001F600送出20MB", { "20MB" }, 0, {}, { { 4, 4 } } },
        { "missing and empty strings are skipped", "ab", { "x", "" }, 0, {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = UIView::create<SURichTextView>(CGRectMake(0, 0, 200, 40));
        // Mode, range and bold strings are all set before the text, and the test checks the ranges
        // once setText has run.
        view->setMatchMode(c.mode);
        view->setAssignedMatchRange(c.window);
        view->setBoldTextArray(c.bold);
        view->setText(c.text);
        EXPECT_EQ(rangesOf(*view), c.ranges);
    }
}

TEST_F(SURichTextViewTest, MadeInCodeStartsCentredWithABoldFont)
{
    auto view = UIView::create<SURichTextView>(CGRectMake(0, 0, 200, 40));
    // A view made in code is centred and uses a bold system font of 16.
    EXPECT_EQ(view->textAlignment(), 1);
    EXPECT_EQ(view->boldFont(), UIFont::boldSystemFontOfSize(16));

    view->setText("送出 20MB");
    view->setBoldText("20MB");
    view->setBoldColor(UIColor::redColor());
    kovaline::showInKeyWindow(view);
    runUntilIdle();
    auto texts = kovaline::drawnOperations<CGContext::DrawText>(*view);
    // The text is drawn in two runs: the plain text, then the bold 20MB.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "20MB");
    EXPECT_EQ(texts[1].font, UIFont::boldSystemFontOfSize(16));
    EXPECT_EQ(texts[1].color, UIColor::redColor());
}

TEST_F(SURichTextViewTest, FromAStoryboardKeepsTheViewFontAndBlackUntilSet)
{
    auto view = UIView::decode<SURichTextView>(CGRectMake(0, 0, 200, 40));
    // A decoded view keeps alignment 0.
    EXPECT_EQ(view->textAlignment(), 0);
    view->setText("送出 20MB");
    view->setBoldText("20MB");
    kovaline::showInKeyWindow(view);
    runUntilIdle();

    auto texts = kovaline::drawnOperations<CGContext::DrawText>(*view);
    // Until the bold colour or size is set, the decoded view draws everything as one run in its
    // own 16-point font and black.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].font, UIFont::systemFontOfSize(16));
    EXPECT_EQ(texts[0].color, UIColor::blackColor());

    view->setBoldColor(UIColor::redColor());
    view->setBoldFontSize(15);
    runUntilIdle();
    texts = kovaline::drawnOperations<CGContext::DrawText>(*view);
    ASSERT_EQ(texts.size(), 2u);
    // After these two calls, the styled run uses the regular system font at the new size of 15.
    EXPECT_EQ(texts[1].font, UIFont::systemFontOfSize(15));
    EXPECT_EQ(texts[1].color, UIColor::redColor());
}

TEST_F(SURichTextViewTest, RangesFromOutsideAreIgnored)
{
    auto view = UIView::create<SURichTextView>(CGRectMake(0, 0, 200, 40));
    view->setText("ab ab");
    auto foreign = std::make_shared<SURichTextAttribute>();
    // The view sets its ranges when it styles its text, so an attribute that comes from outside
    // contributes no range.
    view->setAttributeArray(SUBaseTextRichView::AttributeList { foreign });
    EXPECT_TRUE(rangesOf(*view).empty());
}

}
