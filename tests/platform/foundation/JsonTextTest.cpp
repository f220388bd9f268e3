/*
 * Tests JsonText::read, which gives the parsed value only for text that is exactly one JSON value
 * nested no deeper than kMaxDepth, and a discarded value otherwise. It also tests withinDepth, a
 * quick bracket count that looks only at brackets outside strings. The second test checks that
 * read refuses exactly the texts withinDepth refuses.
 */
#include "platform/foundation/JsonText.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kovaline {
namespace {

// Arrays nested depth levels, e.g. nested(2) is "[[]]".
std::string nested(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonTextTest, ReadingTakesJsonWithinTheDepthAndNothingElse)
{
    struct Case {
        std::string name;
        std::string text;
        std::optional<nlohmann::json> value;
    };
    // "deeper objects" is kMaxDepth arrays around an object, one level too many. "brackets in a
    // text" shows that brackets inside a string do not count toward the depth.
    const Case cases[] = {
        { "object", R"({"status":200,"message":"好","result":[1,{"a":null}]})",
            nlohmann::json { { "status", 200 }, { "message", "好" }, { "result", { 1, { { "a", nullptr } } } } } },
        { "bare value", "42", nlohmann::json(42) },
        { "at the depth", nested(JsonText::kMaxDepth), nlohmann::json::parse(nested(JsonText::kMaxDepth)) },
        { "deeper", nested(JsonText::kMaxDepth + 1), std::nullopt },
        { "deeper objects", std::string(JsonText::kMaxDepth, '[') + R"({"a":1})" + std::string(JsonText::kMaxDepth, ']'),
            std::nullopt },
        { "brackets in a text", R"([")" + nested(JsonText::kMaxDepth + 1) + R"("])",
            nlohmann::json::array({ nested(JsonText::kMaxDepth + 1) }) },
        { "empty", "", std::nullopt },
        { "cut short", R"({"a":[1,2)", std::nullopt },
        { "text after the value", R"({"a":1} x)", std::nullopt },
        { "two values", "1 2", std::nullopt },
        { "not JSON", "<html>", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto value = JsonText::read(c.text);
        // Refused input shows as a discarded value, not as an exception.
        if (!c.value) {
            EXPECT_TRUE(value.is_discarded());
            continue;
        }
        EXPECT_EQ(value, *c.value);
    }
}

// The quick depth check counts brackets outside texts only, whatever a text escapes.
TEST(JsonTextTest, TheDepthCheckCountsNoBracketInsideATextWhateverItEscapes)
{
    // Unbalanced on purpose, so it can only be within depth when the brackets sit inside a string.
    const auto deeper = std::string(JsonText::kMaxDepth + 1, '[');
    struct Case {
        std::string name;
        std::string text;
        bool within;
    };
    // After `\"` the string is still open, so its brackets are text. After `\\` the quote closes
    // it, so the nested arrays that follow count. Closing brackets inside a string do not lower
    // the depth.
    const Case cases[] = {
        { "at the depth", nested(JsonText::kMaxDepth), true },
        { "deeper", nested(JsonText::kMaxDepth + 1), false },
        { "brackets in a text", R"([")" + deeper + R"("])", true },
        { "an escaped quote keeps the text open", R"(["a\")" + deeper + R"("])", true },
        { "an escaped backslash lets the quote end the text", R"(["a\\",)" + nested(JsonText::kMaxDepth + 1) + "]", false },
        { "closing brackets in a text", R"([")" + std::string(JsonText::kMaxDepth, ']') + R"(",)" + deeper, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonText::withinDepth(c.text), c.within);
        EXPECT_EQ(JsonText::read(c.text).is_discarded(), !c.within);
    }
}

}
}
