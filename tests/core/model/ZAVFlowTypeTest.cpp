/*
 * Tests the shared flow type table: lookup by server name, the seven types and their codes, and
 * equality. Lookup ignores case but nothing else, and a missing name means bdll. isEqual and
 * indexInAllFlowTypes go by the numeric code alone, while the shared types are single objects that
 * can be compared by pointer.
 */
#include "core/model/ZAVFlowType.h"

#include <gtest/gtest.h>

namespace {

TEST(ZAVFlowTypeTest, LooksUpServerNamesWithoutRegardToCase)
{
    struct Case {
        std::optional<std::string> name;
        std::shared_ptr<ZAVFlowType> expected;
    };
    // Empty, spaced or longer texts give null; only a missing name falls back to bdll.
    const Case cases[] = {
        { "GNLL", ZAVFlowType::gnll() },
        { "bdll", ZAVFlowType::bdll() },
        { "bdhmll", ZAVFlowType::bdhmll() },
        { "GnHmLl", ZAVFlowType::gnhmll() },
        { "yy", ZAVFlowType::yy() },
        { "", nullptr },
        { "gn ll", nullptr },
        { "dxx", nullptr },
        { " dx", nullptr },
        { std::nullopt, ZAVFlowType::bdll() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.value_or("(missing)"));
        EXPECT_EQ(ZAVFlowType::getLLTypeByName(c.name), c.expected);
    }
}

TEST(ZAVFlowTypeTest, SevenSharedTypesInCodeOrder)
{
    const char* names[] = { "bdll", "gnll", "gjll", "gnhmll", "dx", "yy", "bdhmll" };
    const auto& all = ZAVFlowType::allFlowTypes();
    ASSERT_EQ(all.size(), 7u);
    // Each type's code equals its position in allFlowTypes, so the index lookup returns the code.
    for (std::size_t code = 0; code < all.size(); ++code) {
        SCOPED_TRACE(names[code]);
        EXPECT_EQ(all[code]->type(), static_cast<int64_t>(code));
        EXPECT_EQ(all[code]->name(), names[code]);
        EXPECT_EQ(ZAVFlowType::indexInAllFlowTypes(all[code]), code);
    }
    EXPECT_EQ(ZAVFlowType::bdll(), ZAVFlowType::bdll());
    EXPECT_EQ(ZAVFlowType::gnhmll()->description(), "本地+国内漫游（含黑莓）");
    EXPECT_EQ(ZAVFlowType::bdhmll()->title(), "本地(含黑莓)");
}

TEST(ZAVFlowTypeTest, EqualByCodeOnly)
{
    // A second object with code 1 differs from gnll by pointer yet isEqual to it, and the table
    // index finds it at 1. Code 9 matches no slot.
    const auto separate = ZAVFlowType::ZAVFlowTypeWithType(1, "other", "other");
    EXPECT_NE(separate, ZAVFlowType::gnll());
    EXPECT_TRUE(separate->isEqual(ZAVFlowType::gnll().get()));
    EXPECT_FALSE(separate->isEqual(ZAVFlowType::bdll().get()));
    EXPECT_FALSE(separate->isEqual(nullptr));
    NSObject notAType;
    EXPECT_FALSE(separate->isEqual(&notAType));
    EXPECT_EQ(ZAVFlowType::indexInAllFlowTypes(separate), 1u);
    EXPECT_EQ(ZAVFlowType::indexInAllFlowTypes(ZAVFlowType::ZAVFlowTypeWithType(9, "x", "x")), std::nullopt);
    EXPECT_EQ(ZAVFlowType::indexInAllFlowTypes(nullptr), std::nullopt);
}

}
