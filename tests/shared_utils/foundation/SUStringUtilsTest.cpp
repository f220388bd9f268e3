/*
 * Checks the string helpers through case tables: blank tests and text of JSON values, trimming,
 * cutting UTF-8 text to a byte budget without splitting characters, and printing doubles with a
 * given number of decimals minus trailing zeros.
 */
#include "shared_utils/foundation/SUStringUtils.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

// A single four-byte UTF-8 character, used to test cuts that would fall inside a character.
const std::string kGrinning = "\xF0\x9F\x98\x80";

TEST(SUStringUtilsTest, BlankTestsAndTexts)
{
    EXPECT_TRUE(SUStringUtils::isStringBlank(std::nullopt));
    EXPECT_TRUE(SUStringUtils::isStringBlank(""));
    // A lone space is text, not blank, whereas numbers and JSON null count as blank.
    EXPECT_FALSE(SUStringUtils::isStringBlank(" "));
    EXPECT_TRUE(SUStringUtils::isStringBlank(nlohmann::json(5)));
    EXPECT_TRUE(SUStringUtils::isStringBlank(nlohmann::json()));
    EXPECT_TRUE(SUStringUtils::isStringNotBlank(nlohmann::json("a")));

    struct Case {
        const char* name;
        nlohmann::json object;
        std::optional<std::string> text;
    };
    // A whole double prints without a decimal point, and true prints as 1.
    const Case cases[] = {
        {"null", nullptr, std::nullopt},
        {"text", "abc", "abc"},
        {"integer", 1024, "1024"},
        {"double", 1.5, "1.5"},
        {"whole double", 2.0, "2"},
        {"boolean", true, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SUStringUtils::getString(c.object), c.text);
        // The default replaces only the null case, since every other row yields text.
        EXPECT_EQ(SUStringUtils::getString(c.object, "default"), c.text.value_or("default"));
    }
}

TEST(SUStringUtilsTest, TrimsHorizontalBlanksOnly)
{
    struct Case {
        std::optional<std::string> text;
        std::optional<std::string> trimmed;
    };
    // Line ends are not trimmed: the tab goes but the newline stays, while the multibyte blanks
    // around the Chinese text are trimmed too.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"\tabc\n", "abc\n"},
        {"  a b  ", "a b"},
        {"\xE3\x80\x80全角\xC2\xA0", "全角"},
        {" \t ", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("nil"));
        EXPECT_EQ(SUStringUtils::trim(c.text), c.trimmed);
    }
}

TEST(SUStringUtilsTest, ByteLimitedCutKeepsWholeCharactersWithinTheLimit)
{
    struct Case {
        const char* name;
        std::optional<std::string> text;
        int64_t maximum;
        std::optional<std::string> cut;
    };
    // A negative limit yields no text and zero yields an empty string. Each Chinese character
    // takes three bytes, so a limit of 5 keeps one. The four-byte character after "a" needs 5
    // bytes against a limit of 4, so only "a" is kept; in the mixed case 1 + 3 = 4 bytes fit, and
    // the emoji would bring it to 8, past 7.
    const Case cases[] = {
        {"nil", std::nullopt, 5, std::nullopt},
        {"negative", "张三", -1, std::nullopt},
        {"zero", "张三", 0, ""},
        {"chinese cut", "张三", 5, "张"},
        {"chinese whole", "张三", 6, "张三"},
        {"ascii", "abcdef", 4, "abcd"},
        {"emoji does not fit", "a" + kGrinning, 4, "a"},
        {"emoji fits", "a" + kGrinning + "b", 5, "a" + kGrinning},
        {"mixed", "a张" + kGrinning, 7, "a张"},
        {"maximum above length", "ab", 100, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cut = SUStringUtils::subFormatedstring(c.text, c.maximum);
        EXPECT_EQ(cut, c.cut);
        if (cut) {
            // Whatever is cut must measure within the limit by the same byte count.
            EXPECT_LE(SUStringUtils::lengthOfFormated(cut), c.maximum);
        }
    }
    EXPECT_EQ(SUStringUtils::lengthOfFormated("张三"), 6);
    EXPECT_EQ(SUStringUtils::lengthOfFormated(std::nullopt), 0);
}

TEST(SUStringUtilsTest, NumberTextsWithoutMeaninglessZeros)
{
    struct Case {
        double value;
        int64_t decimals;
        const char* text;
    };
    // 0.004 rounds to 0.00 at two decimals, and stripping the zeros leaves "0".
    const Case cases[] = {
        {1.5, 2, "1.5"},
        {2.0, 2, "2"},
        {10.0, 2, "10"},
        {0.004, 2, "0"},
        {1.005, 2, "1"}, // the stored double is just below 1.005
        {100.0, 0, "100"},
        {1536.0 / 1024, 2, "1.5"},
        {3.14159, 3, "3.142"},
        {-0.5, 2, "-0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SUStringUtils::getDoubleStringWithoutMeaninglessZero(c.value, c.decimals), c.text);
    }
    // Without a decimals argument, 12.50 still prints as "12.5".
    EXPECT_EQ(SUStringUtils::getDoubleStringWithoutMeaninglessZero(12.50), "12.5");
}

}
