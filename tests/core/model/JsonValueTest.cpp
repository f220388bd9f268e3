/*
 * Tests JsonValue, whose readers take a key from a JSON object and read it leniently as an int32,
 * int64, double, flag or text. Each case wraps one JSON value under "v" and checks every reader on
 * it, so the readers must agree on what a number given as text means.
 */
#include "core/model/JsonValue.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using kovaline::JsonValue;

TEST(JsonValueTest, ReadsNumbersGivenAsNumbersOrTexts)
{
    struct Case {
        const char* value;
        int32_t integer;
        int64_t longLong;
        double number;
        bool flag;
    };
    // Text is read past leading spaces and a sign, stopping at the first non-digit, so " -12abc"
    // gives -12. Integers truncate toward zero (-12.9 gives -12). Out-of-range values saturate at
    // the integer limits. "1e3" reads 1 as an integer but 1000 as a double. The flag is true for
    // "Yes" and "t" although both read 0 as numbers, and false for "000".
    const Case cases[] = {
        { "12", 12, 12, 12, true },
        { "\"12\"", 12, 12, 12, true },
        { "\" -12abc\"", -12, -12, -12, true },
        { "\"+0012.5\"", 12, 12, 12.5, true },
        { "12.9", 12, 12, 12.9, true },
        { "-12.9", -12, -12, -12.9, true },
        { "\"abc\"", 0, 0, 0, false },
        { "\"\"", 0, 0, 0, false },
        { "\"1e3\"", 1, 1, 1000, true },
        { "true", 1, 1, 1, true },
        { "false", 0, 0, 0, false },
        { "null", 0, 0, 0, false },
        { "[1]", 0, 0, 0, false },
        { "{\"a\": 1}", 0, 0, 0, false },
        { "\"99999999999\"", std::numeric_limits<int32_t>::max(), 99999999999, 99999999999, true },
        { "\"-99999999999999999999\"", std::numeric_limits<int32_t>::min(), std::numeric_limits<int64_t>::min(), -1e20, true },
        { "18446744073709551615", std::numeric_limits<int32_t>::max(), std::numeric_limits<int64_t>::max(), 18446744073709551615.0, true },
        { "1e300", std::numeric_limits<int32_t>::max(), std::numeric_limits<int64_t>::max(), 1e300, true },
        { "\"1e999\"", 1, 1, 0, true },
        { "\"nan\"", 0, 0, 0, false },
        { "\"Yes\"", 0, 0, 0, true },
        { "\"t\"", 0, 0, 0, true },
        { "\"000\"", 0, 0, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Readers take a key, so each value is placed under "v" in an object.
        const nlohmann::json object = { { "v", nlohmann::json::parse(c.value) } };
        EXPECT_EQ(JsonValue::integer(object, "v"), c.integer);
        EXPECT_EQ(JsonValue::longLong(object, "v"), c.longLong);
        EXPECT_DOUBLE_EQ(JsonValue::number(object, "v"), c.number);
        EXPECT_EQ(JsonValue::flag(object, "v"), c.flag);
    }
}

TEST(JsonValueTest, TextForms)
{
    struct Case {
        const char* value;
        std::optional<std::string> text;
    };
    // Numbers are written back without a needless fraction ("1536.0" gives "1536"), and true
    // becomes "1". Null, arrays and objects give no text.
    const Case cases[] = {
        { "\"abc\"", "abc" },
        { "12", "12" },
        { "-12", "-12" },
        { "1.5", "1.5" },
        { "1536.0", "1536" },
        { "true", "1" },
        { "null", std::nullopt },
        { "[]", std::nullopt },
        { "{}", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const nlohmann::json object = { { "v", nlohmann::json::parse(c.value) } };
        EXPECT_EQ(JsonValue::text(object, "v"), c.text);
    }
    // A missing key and a container that is not an object both give nullopt instead of throwing.
    EXPECT_EQ(JsonValue::text(nlohmann::json::object(), "v"), std::nullopt);
    EXPECT_EQ(JsonValue::text(nlohmann::json::array({ 1 }), "v"), std::nullopt);
}

}
