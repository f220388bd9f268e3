/*
 * Checks the vertical alignment helpers on UILabel. They trim whitespace from the text, then add
 * lines holding one space below it (top) or above it (bottom) until the text fills the label's
 * five lines. labelWithText makes labels five lines of a 20-point font high and 100 points wide,
 * and the number of added lines follows from those sizes.
 */
#include "shared_utils/ui/UILabel+SUVerticalAlignLabel.h"
#include "tests/support/PlatformTest.h"

namespace kovaline {
namespace {

class SUVerticalAlignLabelTest : public PlatformTest {
protected:
    // A label five lines of its font high and 100 points wide (ten Latin characters a line).
    std::shared_ptr<UILabel> labelWithText(const std::string& text)
    {
        UIFont font = UIFont::systemFontOfSize(20);
        auto label = UIView::create<UILabel>(CGRectMake(0, 0, 100, font.lineHeight() * 5));
        label->setFont(font);
        label->setNumberOfLines(0);
        label->setText(text);
        return label;
    }
};

TEST_F(SUVerticalAlignLabelTest, FillsTheFreeLinesWithBlankLines)
{
    struct Case {
        const char* name;
        const char* text;
        bool top;
        const char* shown;
    };
    // "abcdefghijklmno" wraps to two lines at ten characters per line, so three blank lines follow
    // it. Fifty characters fill all five lines, so nothing is added and the text is only trimmed.
    const Case cases[] = {
        { "one line to the top", " 流量银行\n", true, "流量银行\n \n \n \n " },
        { "one line to the bottom", "流量银行", false, " \n \n \n \n流量银行" },
        { "two wrapped lines to the top", "abcdefghijklmno", true, "abcdefghijklmno\n \n \n " },
        { "a full label is only trimmed", "\tabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij ", true,
            "abcdefghijabcdefghijabcdefghijabcdefghijabcdefghij" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = labelWithText(c.text);
        if (c.top)
            SUVerticalAlignLabel::setAlignTop(*label, true);
        else
            SUVerticalAlignLabel::setAlignBottom(*label, true);
        EXPECT_EQ(label->text(), c.shown);
    }
}

TEST_F(SUVerticalAlignLabelTest, SwitchingOffOnlyTrims)
{
    auto label = labelWithText("  流量银行 \n");
    // With the flag false, either call only trims the text and adds no lines.
    SUVerticalAlignLabel::setAlignTop(*label, false);
    EXPECT_EQ(label->text(), "流量银行");
    SUVerticalAlignLabel::setAlignBottom(*label, false);
    EXPECT_EQ(label->text(), "流量银行");
}

}
}
