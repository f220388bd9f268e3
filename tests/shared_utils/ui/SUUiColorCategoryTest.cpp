/*
 * Checks the colour helpers in SUUiColorCategory against colours built from 0–255 components.
 * colorWithHexString accepts an optional "#", "0x" or "0X" prefix, six or eight hex digits, and
 * whitespace around them; anything else gives clearColor. Passing an alpha replaces the alpha read
 * from the text, and a negative alpha gives an opaque colour.
 */
#include "shared_utils/ui/UIColor+SUUiColorCategory.h"

#include <gtest/gtest.h>

namespace {

using namespace SUUiColorCategory;

// Builds the expected colour from byte values, so each case can be written with the same numbers
// as its text; for example 0x2C becomes 44/255.
UIColor rgba(int red, int green, int blue, float alpha)
{
    return UIColor::colorWithRed(static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
        static_cast<float>(blue) / 255.0f, alpha);
}

TEST(SUUiColorCategoryTest, ReadsColourTexts)
{
    struct Case {
        const char* name;
        const char* text;
        UIColor withOwnAlpha;
        UIColor withAlphaHalf;
    };
    const float half = 0.5f;
    // With eight digits the first pair is alpha. For "0X80F23E42", alpha 0x80 = 128 gives 128/255,
    // then red F2 = 242, green 3E = 62 and blue 42 = 66.
    const Case cases[] = {
        { "hash and six digits are opaque", "#2CD0A1", rgba(44, 208, 161, 1), rgba(44, 208, 161, half) },
        { "lower case and blanks around", "  #2cd0a1\n", rgba(44, 208, 161, 1), rgba(44, 208, 161, half) },
        { "0X and eight digits take the first pair as alpha", "0X80F23E42", rgba(242, 62, 66, 128.0f / 255.0f), rgba(242, 62, 66, half) },
        { "0x in lower case", "0x80f23e42", rgba(242, 62, 66, 128.0f / 255.0f), rgba(242, 62, 66, half) },
        { "six digits without a prefix", "F23E42", rgba(242, 62, 66, 1), rgba(242, 62, 66, half) },
        { "five characters are too short", "#2CD0", UIColor::clearColor(), UIColor::clearColor() },
        { "five digits after the hash", "#2CD0A", UIColor::clearColor(), UIColor::clearColor() },
        { "seven digits", "#2CD0A1F", UIColor::clearColor(), UIColor::clearColor() },
        { "a pair that is no number", "#2CZZA1", UIColor::clearColor(), UIColor::clearColor() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(colorWithHexString(c.text), c.withOwnAlpha);
        EXPECT_EQ(colorWithHexString(c.text, half), c.withAlphaHalf);
    }
}

TEST(SUUiColorCategoryTest, NegativeAlphaIsOpaque)
{
    EXPECT_EQ(colorWithHexString("0X80F23E42", -1), rgba(242, 62, 66, 1));
}

TEST(SUUiColorCategoryTest, ReadsColourNumbers)
{
    // A number that fits in 24 bits has no alpha byte and comes out opaque. With a top byte of
    // 0x80 the alpha is 128/255, unless an alpha argument is passed.
    EXPECT_EQ(colorWithHex(0x2CD0A1), rgba(44, 208, 161, 1)) << "no alpha byte is opaque";
    EXPECT_EQ(colorWithHex(0x80F23E42), rgba(242, 62, 66, 128.0f / 255.0f));
    EXPECT_EQ(colorWithHex(0x80F23E42, 0.25f), rgba(242, 62, 66, 0.25f)) << "the given alpha wins";
}

}
