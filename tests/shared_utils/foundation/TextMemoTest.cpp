#include "shared_utils/foundation/TextMemo.h"

#include <gtest/gtest.h>

#include <vector>

namespace kovaline {
namespace {

TEST(TextMemoTest, KeepsTwoGenerationsOfTexts)
{
    TextMemo memo(2);
    for (const char* text : { "a", "b", "c", "d", "e" })
        memo.remember(text, std::string(text) + "!");
    // "e" found the newer generation full ({c, d}) and made it the older one; {a, b} went.
    struct Case {
        const char* text;
        std::optional<std::string> answer;
    };
    const Case cases[] = { { "a", std::nullopt }, { "b", std::nullopt }, { "c", "c!" }, { "d", "d!" }, { "e", "e!" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(memo.find(c.text), c.answer);
    }
}

}
}
