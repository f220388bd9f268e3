/*
 * Tests how an account list reply is read. The raw accounts are kept as sent, while per-type lists
 * merge accounts whose names match without regard to case and sum their amounts. The whole totals
 * count every account, including one of unknown type, and setting the list again recomputes them
 * from scratch.
 */
#include "core/model/ZAVFlows.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

// A usable-data reply's "result": two accounts of one type whose names differ only in case,
// one of another type, one without a name and one of an unknown type.
const char* kAccountsReply = R"([
    {"type": "gnll", "name": "A", "available": "100", "useable": 10},
    {"type": "gnll", "name": "a", "available": 200, "useable": "20"},
    {"type": "bdll", "name": "本地套餐", "available": 1024, "useable": 24},
    {"type": "bdll", "available": 50, "useable": 5},
    {"type": "unknown", "name": "x", "available": 7, "useable": 1}
])";

TEST(ZAVFlowsTest, MergesAccountsOfTheSameNameAndSumsPerType)
{
    const auto flows = ZAVFlows::fromJSON(nlohmann::json::parse(kAccountsReply));
    ASSERT_EQ(flows->flows().size(), 5u);
    // 1381 = 100 + 200 + 1024 + 50 + 7 of available. Used data sums useable to 60, and valid data
    // is the difference between the two.
    EXPECT_EQ(flows->totalData(), 1381);
    EXPECT_EQ(flows->totalUsedData(), 60);
    EXPECT_EQ(flows->totalValidData(), 1321);

    ASSERT_EQ(flows->gnllList().size(), 1u);
    // The merge keeps the first account's name and adds the second's amounts: available 100 + 200
    // and useable 10 + 20, so valid is 300 − 30.
    EXPECT_EQ(flows->gnllList()[0]->name(), "A");
    EXPECT_EQ(flows->gnllList()[0]->available(), 300);
    EXPECT_EQ(flows->gnllList()[0]->useable(), 30);
    EXPECT_EQ(flows->totalGnll(), 300);
    EXPECT_EQ(flows->totalValidGnll(), 270);
    EXPECT_EQ(flows->totalUsedGnll(), 30);

    // The nameless bdll account stays apart from the named one, and 1074 − (24 + 5) gives 1045
    // valid.
    EXPECT_EQ(flows->bdllList().size(), 2u);
    EXPECT_EQ(flows->totalBdll(), 1074);
    EXPECT_EQ(flows->totalValidBdll(), 1045);
    EXPECT_TRUE(flows->gjllList().empty());
}

TEST(ZAVFlowsTest, AccountsKeepTheirOwnAmountsAndSettingAgainGivesTheSameTotals)
{
    const auto flows = ZAVFlows::fromJSON(nlohmann::json::parse(kAccountsReply));
    // The listed accounts keep their own amounts, so the merged gnll entry is a separate object.
    EXPECT_EQ(flows->flows()[0]->available(), 100);
    EXPECT_EQ(flows->flows()[1]->available(), 200);

    auto accounts = flows->flows();
    flows->setFlows(accounts);
    EXPECT_EQ(flows->totalData(), 1381);
    EXPECT_EQ(flows->gnllList()[0]->available(), 300);
    flows->setFlows({});
    EXPECT_EQ(flows->totalData(), 0);
    EXPECT_TRUE(flows->gnllList().empty());
}

TEST(ZAVFlowsTest, NamelessAccountsMergeOnlyWithNamelessOnes)
{
    auto account = [](std::optional<std::string> name, double available) {
        auto result = std::make_shared<ZAVFlowAccount>();
        result->setName(std::move(name));
        result->setAvailable(available);
        return result;
    };
    ZAVFlows::Accounts list;
    ZAVFlows::addFlow(account(std::nullopt, 1), list);
    ZAVFlows::addFlow(account("B", 2), list);
    ZAVFlows::addFlow(account(std::nullopt, 4), list);
    ZAVFlows::addFlow(account("b", 8), list);
    ASSERT_EQ(list.size(), 2u);
    // Nameless accounts merge with each other (1 + 4) and B with b (2 + 8), each at the place of
    // the first one added.
    EXPECT_EQ(list[0]->available(), 5);
    EXPECT_EQ(list[1]->available(), 10);
}

TEST(ZAVFlowsTest, AReplyThatIsNoArrayGivesZeroTotals)
{
    // An object, null, a text and an empty array all give no accounts.
    for (const char* reply : { "{}", "null", "\"text\"", "[]" }) {
        SCOPED_TRACE(reply);
        const auto flows = ZAVFlows::fromJSON(nlohmann::json::parse(reply));
        EXPECT_TRUE(flows->flows().empty());
        EXPECT_EQ(flows->totalData(), 0);
        EXPECT_TRUE(flows->bdllList().empty());
    }
}

}
