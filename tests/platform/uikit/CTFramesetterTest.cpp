/*
 * Checks text layout against fixed font metrics: line breaking in each mode, suggested sizes, line
 * origins, caret lookup, and drawing runs into a recording context. Each test styles a string with
 * styled, lays it out in a rectangle with CTFramesetter::createFrame, and compares line ranges or
 * drawn operations against sizes worked out from the fixed advances. In these ranges an emoji
 * counts as two units. One test installs its own metrics through TextMetrics::setShared to check
 * that UIFont measures text the same way the layout does.
 */
#include "platform/uikit/CTFramesetter.h"
#include "platform/uikit/NSMutableAttributedString.h"
#include "platform/uikit/TextMetrics.h"
#include "tests/support/PlatformTest.h"

#include <limits>

namespace {

// A constraint that never limits width or height.
constexpr CGFloat kUnlimited = std::numeric_limits<CGFloat>::max();

// With the fixed metrics a 10-point font advances 5 per Latin character and 10 per CJK or
// emoji character; each line is 10 high.
NSMutableAttributedString styled(const std::string& text, std::uint8_t lineBreakMode = 0,
    NSTextAlignment alignment = NSTextAlignment::Left)
{
    NSMutableAttributedString string(text);
    NSAttributedString::Attributes attributes;
    attributes.font = UIFont::systemFontOfSize(10);
    attributes.lineBreakMode = lineBreakMode;
    attributes.alignment = alignment;
    string.addAttributes(attributes, NSMakeRange(0, string.length()));
    return string;
}

// The string range of each laid-out line, in order.
std::vector<NSRange> lineRanges(const CTFrame& frame)
{
    std::vector<NSRange> ranges;
    for (const auto& line : frame.lines())
        ranges.push_back(line.stringRange());
    return ranges;
}

class CTFramesetterTest : public kovaline::PlatformTest { };

TEST_F(CTFramesetterTest, BreaksLinesByMode)
{
    struct Case {
        const char* name;
        std::string text;
        std::uint8_t mode;
        CGFloat width;
        std::vector<NSRange> lines;
    };
    // At 5 per Latin character, "hello " fills width 30 exactly and keeps its space. Character
    // wrap at 22 fits 4 characters (20; a fifth would make 25). CJK at 10 each fits 2 in 25. "a"
    // (5) plus the emoji (10) exceed 12, so the two-unit emoji sits alone.
    const Case cases[] = {
        { "word wrap keeps the space on the first line", "hello world", 0, 30, { { 0, 6 }, { 6, 5 } } },
        { "word wrap cuts a word longer than the line", "abcdefgh", 0, 20, { { 0, 4 }, { 4, 4 } } },
        { "character wrap cuts inside words", "hello world", 1, 22, { { 0, 4 }, { 4, 4 }, { 8, 3 } } },
        { "CJK breaks between characters", "一二三四", 0, 25, { { 0, 2 }, { 2, 2 } } },
        { "an emoji is never split", "a\U0001F600b", 1, 12, { { 0, 1 }, { 1, 2 }, { 3, 1 } } },
        { "line feeds end paragraphs", "ab\ncd", 0, 100, { { 0, 3 }, { 3, 2 } } },
        { "clipping keeps a paragraph on one line", "hello world", 2, 30, { { 0, 11 } } },
        { "an empty text has no lines", "", 0, 100, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = CTFramesetter(styled(c.text, c.mode)).createFrame(CGRectMake(0, 0, c.width, 1000));
        EXPECT_EQ(lineRanges(*frame), c.lines);
    }
}

TEST_F(CTFramesetterTest, SuggestsSizeAndPlacesLinesFromTheTop)
{
    CTFramesetter framesetter(styled("hello world", 0, NSTextAlignment::Center));
    EXPECT_EQ(framesetter.suggestFrameSizeWithConstraints(CGSizeMake(kUnlimited, kUnlimited)), CGSizeMake(55, 10));
    EXPECT_EQ(framesetter.suggestFrameSizeWithConstraints(CGSizeMake(30, kUnlimited)), CGSizeMake(25, 20));
    EXPECT_EQ(framesetter.suggestFrameSizeWithConstraints(CGSizeMake(30, 15)), CGSizeMake(25, 10));

    // Origins are baselines measured up from the path's bottom; centring ignores the hanging space.
    auto frame = framesetter.createFrame(CGRectMake(0, 0, 30, 25));
    ASSERT_EQ(frame->lines().size(), 2u);
    // Centred: (30 − 25) / 2 = 2.5. In the 25-high path the top baseline sits 8 below the top, at
    // 17, and the next line is 10 lower, at 7.
    EXPECT_EQ(frame->lineOrigins()[0], CGPointMake(2.5, 17));
    EXPECT_EQ(frame->lineOrigins()[1], CGPointMake(2.5, 7));
    // The hanging space is one Latin character, 5 wide.
    EXPECT_EQ(frame->lines()[0].trailingWhitespaceWidth(), 5);
    // A 15-high path leaves no room for a second 10-high line.
    EXPECT_EQ(framesetter.createFrame(CGRectMake(0, 0, 30, 15))->lines().size(), 1u);
}

// Metrics unlike the fixed ones: every character advances 0.3 of the point size, lines are 1.5 high.
class NarrowMetrics : public TextMetrics {
public:
    // At size 10: advance 3 for every character, ascent 10, descent 5.
    CGFloat advance(char32_t, const UIFont& font) const override { return font.pointSize() * 0.3; }
    CGFloat ascent(const UIFont& font) const override { return font.pointSize(); }
    CGFloat descent(const UIFont& font) const override { return font.pointSize() / 2; }
};

TEST_F(CTFramesetterTest, FontsMeasureTextWithTheMetricsTheLayoutUses)
{
    // Installs these metrics as the shared ones, which both the font's measurements and the layout
    // read.
    TextMetrics::setShared(std::make_shared<NarrowMetrics>());
    const auto font = UIFont::systemFontOfSize(10);
    // Ascent 10 plus descent 5 makes 15, and a fifth more gives 18.
    EXPECT_EQ(font.lineHeight(), 18) << "the line with a fifth more for spacing";
    for (const std::string text : { "hello", "流量银行", "a\U0001F600b" }) {
        SCOPED_TRACE(text);
        CGSize laidOut = CTFramesetter(styled(text)).suggestFrameSizeWithConstraints(CGSizeMake(kUnlimited, kUnlimited));
        // EXPECT_DOUBLE_EQ, since widths are sums of 0.3 × size steps that need not be exact in
        // binary.
        EXPECT_DOUBLE_EQ(font.widthOfText(text), laidOut.width);
    }
}

TEST_F(CTFramesetterTest, FindsTheNearestCaretIndex)
{
    struct Case {
        const char* name;
        std::string text;
        CGFloat x;
        std::size_t index;
    };
    // Latin characters are 5 wide, so x = 2 falls before the midpoint 2.5 and x = 3 after it. The
    // emoji is 10 wide and two units long, so past x = 5 the index jumps to 2.
    const Case cases[] = {
        { "left half of the first character", "abc", 2, 0 },
        { "right half gives the next index", "abc", 3, 1 },
        { "past the end gives the end", "abc", 40, 3 },
        { "left half of an emoji", "\U0001F600b", 4, 0 },
        { "right half of an emoji skips its pair", "\U0001F600b", 6, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto frame = CTFramesetter(styled(c.text)).createFrame(CGRectMake(0, 0, 100, 10));
        ASSERT_EQ(frame->lines().size(), 1u);
        EXPECT_EQ(frame->lines()[0].stringIndexForPosition(CGPointMake(c.x, 0)), c.index);
    }
}

TEST_F(CTFramesetterTest, DrawsRunsAsAFlippedContextPlacesThem)
{
    NSMutableAttributedString string = styled("ab cd");
    NSAttributedString::Attributes link;
    link.foregroundColor = UIColor::redColor();
    link.underlineStyle = 1;
    string.addAttributes(link, NSMakeRange(3, 2));
    // The path spans y −5 to 15. Flipping at height 20 puts its top at 20 − 15 = 5, the top of
    // both run rectangles.
    auto frame = CTFramesetter(string).createFrame(CGRectMake(0, -5, 100, 20));

    CGContext context;
    frame->drawFlipped(context, 20);

    // The colour and underline starting at index 3 split the line into two runs: "ab " 15 wide,
    // and "cd" 10 wide starting at 15.
    auto texts = context.operationsOfKind<CGContext::DrawText>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "ab ");
    EXPECT_EQ(texts[0].rect, CGRectMake(0, 5, 15, 10));
    EXPECT_EQ(texts[1].text, "cd");
    EXPECT_EQ(texts[1].rect, CGRectMake(15, 5, 10, 10));
    EXPECT_EQ(texts[1].color, UIColor::redColor());
    auto underlines = context.operationsOfKind<CGContext::FillRect>();
    ASSERT_EQ(underlines.size(), 1u);
    // Only the underlined run gets a fill, 1 high at y 14, one below the flipped baseline 20 − (15
    // − 8) = 13.
    EXPECT_EQ(underlines[0].rect, CGRectMake(15, 14, 10, 1));
}

}
