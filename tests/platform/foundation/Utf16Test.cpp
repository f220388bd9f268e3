/*
 * Tests the UTF-16 helpers on UTF-8 strings. Length and substring ranges count UTF-16 units, so an
 * emoji is two units and a range that splits a surrogate pair drops the half it cuts. A malformed
 * byte counts as one unit and comes out as a replacement character. The validity check rejects
 * stray, truncated, overlong, surrogate and out-of-range sequences.
 */
#include "platform/foundation/Utf16.h"

#include <gtest/gtest.h>

namespace {

const std::string kGrinning = "\xF0\x9F\x98\x80"; // U+1F600, two UTF-16 units

TEST(Utf16Test, CountsAndCutsInUtf16Units)
{
    struct Case {
        const char* name;
        std::string text;
        std::size_t length;
        NSRange range;
        std::string substring;
    };
    // Each Chinese character is three UTF-8 bytes but one UTF-16 unit, so the range {1, 1} picks
    // out the middle character.
    const Case cases[] = {
        {"ascii", "hello", 5, {1, 3}, "ell"},
        {"chinese", "张三丰", 3, {1, 1}, "三"},
        {"emoji is two units", "a" + kGrinning + "b", 4, {1, 2}, kGrinning},
        {"cut after first half of a pair", "a" + kGrinning + "b", 4, {0, 2}, "a"},
        {"cut starting on second half", "a" + kGrinning + "b", 4, {2, 2}, "b"},
        {"range past the end is clamped", "abc", 3, {1, 10}, "bc"},
        {"start past the end", "abc", 3, {5, 1}, ""},
        {"malformed byte reads as one unit", "a\xFF" "b", 3, {1, 1}, "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kovaline::utf16Length(c.text), c.length);
        EXPECT_EQ(kovaline::utf16Substring(c.text, c.range), c.substring);
    }
}

TEST(Utf16Test, RoundTripsThroughUtf16)
{
    const std::string text = "Zavreth 流量 " + kGrinning;
    // Converting to UTF-16 and back must give the same bytes for ASCII, Chinese and a character
    // outside the basic plane.
    EXPECT_EQ(kovaline::toUtf8(kovaline::toUtf16(text)), text);
}

TEST(Utf16Test, TellsWellFormedUtf8FromBytesThatAreNot)
{
    struct Case {
        const char* name;
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"chinese and emoji", "阿青" + kGrinning, true},
        {"a replacement character written out", "\xEF\xBF\xBD", true},
        {"stray continuation byte", "a\x80", false},
        {"byte that starts nothing", "\xFF", false},
        {"truncated sequence at the end", "\xE6\x98", false},
        {"truncated sequence before ascii", "\xE6" "a", false},
        {"overlong slash", "\xC0\xAF", false},
        {"encoded surrogate", "\xED\xA0\x80", false},
        {"above the last code point", "\xF4\x90\x80\x80", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kovaline::isValidUtf8(c.text), c.valid);
    }
}

}
