#include "platform/foundation/JsonText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kovaline {
namespace {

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
        if (!c.value) {
            EXPECT_TRUE(value.is_discarded());
            continue;
        }
        EXPECT_EQ(value, *c.value);
    }
}

}
}
