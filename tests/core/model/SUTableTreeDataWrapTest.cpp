/*
 * Tests SUTableTreeDataWrap, which holds groups of rows and shows them as one flat list. Each
 * group appears as an entry holding its index as a long, followed by its rows only while it is
 * open. setHideNoData decides whether empty groups are kept at all, and setDatasAtIndex opens or
 * closes a group by its index.
 */
#include "core/model/SUTableTreeDataWrap.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::shared_ptr<NSObject>>;

Rows rows(int count)
{
    Rows result;
    // Each row is a separate object, so the tests can compare rows by pointer.
    for (int i = 0; i < count; ++i)
        result.push_back(std::make_shared<NSObject>());
    return result;
}

// The flattened list written as group indexes and "row" marks.
std::vector<std::string> flattened(const SUTableTreeDataWrap& wrap)
{
    std::vector<std::string> result;
    for (long i = 0; i < wrap.count(); ++i) {
        const auto entry = *wrap.objectAtIndex(i);
        // A long alternative is a group's index; any other entry is written as "row".
        result.push_back(std::holds_alternative<long>(entry) ? std::to_string(std::get<long>(entry)) : "row");
    }
    return result;
}

TEST(SUTableTreeDataWrapTest, HidingEmptyGroups)
{
    SUTableTreeDataWrap wrap;
    // Hiding is switched on before adding, so the empty bdll group is dropped and index 0 refers
    // to the gnll group.
    wrap.setHideNoData(true);
    const auto row = rows(1);
    wrap.addDatas(Rows {}, ZAVFlowType::bdll());
    wrap.addDatas(row, ZAVFlowType::gnll());
    ASSERT_EQ(wrap.types().size(), 1u);
    EXPECT_EQ(wrap.types()[0], ZAVFlowType::gnll());
    EXPECT_EQ(flattened(wrap), (std::vector<std::string> { "0" }));

    wrap.setDatasAtIndex(0, true);
    EXPECT_TRUE(wrap.datasAtIndexIsOpened(0));
    ASSERT_EQ(wrap.count(), 2);
    EXPECT_EQ(std::get<SUTableTreeDataWrap::Row>(*wrap.objectAtIndex(1)), row[0]);

    // Out-of-range indexes, either too high or negative, are ignored, leaving the count at 2.
    // Reading beyond either end gives nullopt.
    wrap.setDatasAtIndex(5, true);
    wrap.setDatasAtIndex(-1, true);
    EXPECT_EQ(wrap.count(), 2);
    EXPECT_FALSE(wrap.datasAtIndexIsOpened(5));
    EXPECT_EQ(wrap.objectAtIndex(2), std::nullopt);
    EXPECT_EQ(wrap.objectAtIndex(-1), std::nullopt);
}

TEST(SUTableTreeDataWrapTest, OpenGroupsShowTheirRows)
{
    SUTableTreeDataWrap wrap;
    wrap.addDatas(rows(2), std::string("first"));
    // Without hiding, the empty group keeps its entry "1" but shows no rows when opened.
    wrap.addDatas(rows(0), std::string("empty"));
    wrap.addDatas(rows(3), std::string("third"));
    EXPECT_EQ(wrap.names(), (std::vector<std::string> { "first", "empty", "third" }));
    wrap.setDatasAtIndex(0, true);
    wrap.setDatasAtIndex(2, true);
    EXPECT_EQ(flattened(wrap), (std::vector<std::string> { "0", "row", "row", "1", "2", "row", "row", "row" }));
    // Closing group 0 removes its two rows and leaves group 2 open.
    wrap.setDatasAtIndex(0, false);
    EXPECT_EQ(flattened(wrap), (std::vector<std::string> { "0", "1", "2", "row", "row", "row" }));
}

}
