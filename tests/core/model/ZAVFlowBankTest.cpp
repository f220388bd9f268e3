/*
 * Tests how a bank reply is read into entries, and how the bank derives totals per type, giftable
 * amounts, amounts ending by the close of the current month, and per-type lists sorted by end
 * time. The fixture parses kBankReply into a fresh bank for each test. The clock-dependent tests
 * instead set a virtual time and fill small banks through setList. Later tests check that spending
 * lowers totals without removing entries, that setList replaces earlier sums, and that sorting
 * stays within an n log n comparison budget while keeping equal end days in reply order.
 */
#include "core/model/ZAVFlowBank.h"

#include "platform/foundation/NSTimeZone.h"
#include "platform/foundation/PlatformClock.h"
#include "tests/support/PlatformTest.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iterator>

namespace {

// A bank reply's "result" as the service sends it: numbers as numbers or texts, the flags
// inverted (0 is yes), one entry without a type, one of an unknown type, one that is no object.
const char* kBankReply = R"({
    "time": "20261212", "giving": "2048", "given": 1024.5, "total_pre_send": "512",
    "list": [
        {"type": "gnll", "flow_number": "10240", "startTime": 20261101, "endTime": "20270301",
         "can_present": "0", "can_exchange": 1, "can_transfer": "0"},
        {"type": "GNLL", "flow_number": 10240, "endTime": 20270101, "can_present": 1},
        {"type": "gnll", "flow_number": 5120, "endTime": 20270101, "can_present": "0"},
        {"type": "bdll", "flow_number": "2048", "endTime": 20261231, "can_present": 0},
        {"flow_number": 1024, "endTime": 20261215},
        {"type": "abc", "flow_number": 100, "endTime": 20261201},
        "not an entry"
    ]
})";

// Collects flow numbers in list order, so comparing these vectors also checks how each per-type
// list is sorted.
std::vector<double> amounts(const ZAVFlowBank::Details& details)
{
    std::vector<double> result;
    for (const auto& detail : details)
        result.push_back(detail->flow_number());
    return result;
}

// One megabyte of the dx type ending on the day (yyyyMMdd).
std::shared_ptr<ZAVFlowBankDetail> dxEntryEnding(int64_t endTime)
{
    auto detail = std::make_shared<ZAVFlowBankDetail>();
    detail->setType(ZAVFlowType::dx());
    detail->setFlow_number(1);
    detail->setEndTime(endTime);
    return detail;
}

class ZAVFlowBankTest : public kovaline::PlatformTest {
protected:
    // gtest builds a new fixture for every test, so the reductions made in one test never reach
    // another.
    std::shared_ptr<ZAVFlowBank> bank = ZAVFlowBank::fromJSON(nlohmann::json::parse(kBankReply));
};

TEST_F(ZAVFlowBankTest, ReadsTheReplyAndWorksOutTotalsPerType)
{
    EXPECT_EQ(bank->time(), 20261212);
    EXPECT_EQ(bank->giving(), 2048);
    EXPECT_EQ(bank->given(), 1024.5);
    EXPECT_EQ(bank->totalPreSend(), 512);
    EXPECT_EQ(bank->list().size(), 6u);
    // 28772 = 10240 + 10240 + 5120 + 2048 + 1024 + 100. The whole includes the entry of unknown
    // type.
    EXPECT_EQ(bank->totalData(), 28772);

    struct Case {
        const char* type;
        double total, dq, present;
        std::vector<double> list;
    };
    // The clock stands in December 2026: entries ending before 1 January 2027 end this month.
    const Case cases[] = {
        { "bdll", bank->totalBdll(), bank->dqBdll(), bank->presentBdll(), amounts(bank->bdllList()) },
        { "gnll", bank->totalGnll(), bank->dqGnll(), bank->presentGnll(), amounts(bank->gnllList()) },
        { "gjll", bank->totalGjll(), bank->dqGjll(), bank->presentGjll(), amounts(bank->gjllList()) },
    };
    // bdll holds the bdll entry (2048) and the typeless one (1024). Both end in December, so all
    // 3072 ends this month, and with a 0 or missing flag read as yes, all of it is giftable. gnll
    // present is 10240 + 5120, the two entries whose can_present is "0". Lists run by end time:
    // 20261215 before 20261231, and 20270101, 20270101, 20270301 with the equal days kept in reply
    // order.
    const Case expected[] = {
        { "bdll", 3072, 3072, 3072, { 1024, 2048 } },
        { "gnll", 25600, 0, 15360, { 10240, 5120, 10240 } },
        { "gjll", 0, 0, 0, {} },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].type);
        EXPECT_EQ(cases[i].total, expected[i].total);
        EXPECT_EQ(cases[i].dq, expected[i].dq);
        EXPECT_EQ(cases[i].present, expected[i].present);
        EXPECT_EQ(cases[i].list, expected[i].list);
    }
    EXPECT_TRUE(bank->dxList().empty() && bank->yyList().empty() && bank->bdhmllList().empty());
}

TEST_F(ZAVFlowBankTest, ReadsEntryFlagsInvertedAndTheEndMonth)
{
    const auto& first = bank->list().front();
    EXPECT_EQ(first->type(), ZAVFlowType::gnll());
    EXPECT_EQ(first->startTime(), 20261101);
    // endMonth is the month part of a yyyyMMdd end time: 20270301 gives 3, and an end time of 0
    // gives 0.
    EXPECT_EQ(first->endMonth(), 3);
    EXPECT_TRUE(first->can_present());
    EXPECT_FALSE(first->can_exchange());
    EXPECT_TRUE(first->can_transfer());
    EXPECT_FALSE(bank->list()[1]->can_present());
    EXPECT_EQ(bank->list()[4]->type(), ZAVFlowType::bdll());
    // An unknown type text leaves the type null, while a missing type text reads as bdll.
    EXPECT_EQ(bank->list()[5]->type(), nullptr);
    ZAVFlowBankDetail detail;
    detail.setEndTime(0);
    EXPECT_EQ(detail.endMonth(), 0);
}

TEST_F(ZAVFlowBankTest, EndingThisMonthFollowsTheClock)
{
    kovaline::PlatformClock::setVirtual(1773576000.0); // 2026-03-15 12:00 UTC
    ZAVFlowBank march;
    // Both March days count as ending this month, including the current day, but 20260401 does
    // not, so 2 of the 3 count.
    march.setList({ dxEntryEnding(20260331), dxEntryEnding(20260401), dxEntryEnding(20260315) });
    EXPECT_EQ(march.totalDx(), 3);
    EXPECT_EQ(march.dqDx(), 2);
}

TEST_F(ZAVFlowBankTest, TheMonthIsTheSystemTimeZonesAcrossTheYearsEnd)
{
    // In Shanghai this instant is already January 2027, so entries ending before 1 February count.
    // That covers 20261231 and 20270131 but not 20270201. Read as December, only 20261231 would
    // count.
    kovaline::PlatformClock::setVirtual(1798747200.0); // 2026-12-31 20:00 UTC, 2027-01-01 04:00 in Shanghai
    NSTimeZone::setSystemTimeZone(*NSTimeZone::timeZoneWithName("Asia/Shanghai"));
    ZAVFlowBank january;
    january.setList({ dxEntryEnding(20261231), dxEntryEnding(20270131), dxEntryEnding(20270201) });
    EXPECT_EQ(january.dqDx(), 2);
}

TEST_F(ZAVFlowBankTest, SpendLowersTotalAndGiftablePartOnly)
{
    // Spending 10240 from gnll takes the total from 25600 to 15360, the giftable part from 15360
    // to 5120, and the whole from 28772 to 18532. All three entries stay in the list.
    bank->reduceData(10240, ZAVFlowType::gnll());
    EXPECT_EQ(bank->totalGnll(), 15360);
    EXPECT_EQ(bank->presentGnll(), 5120);
    EXPECT_EQ(bank->totalData(), 18532);
    EXPECT_EQ(bank->dqGnll(), 0);
    EXPECT_EQ(bank->gnllList().size(), 3u);

    // A null type and a code outside the seven shared types change nothing.
    bank->reduceData(1024, nullptr);
    bank->reduceData(1024, ZAVFlowType::ZAVFlowTypeWithType(42, "none", "none"));
    EXPECT_EQ(bank->totalData(), 18532);

    // Types match by code, so a separate object with code 0 spends from bdll: 3072 becomes 2048.
    bank->reduceData(1024, ZAVFlowType::ZAVFlowTypeWithType(0, "bdll", "copy"));
    EXPECT_EQ(bank->totalBdll(), 2048);
}

TEST_F(ZAVFlowBankTest, SettingTheListAgainStartsFromScratch)
{
    // Setting the bank's own entries again must give the parsed sums, so earlier totals are
    // cleared rather than added to.
    auto list = bank->list();
    bank->setList(list);
    EXPECT_EQ(bank->totalData(), 28772);
    EXPECT_EQ(bank->totalGnll(), 25600);
    EXPECT_EQ(bank->gnllList().size(), 3u);
    bank->setList({});
    EXPECT_EQ(bank->totalData(), 0);
    EXPECT_EQ(bank->presentBdll(), 0);
    EXPECT_TRUE(bank->bdllList().empty());
}

// A bank of 200,000 entries of one type: inserting each before the first that ends later took
// seconds for a 4 MB reply and would take half a minute here, comparing end times ten billion
// times; a sort compares them about n log2 n times. Entries ending on one day keep the order the
// service sent them in.
TEST_F(ZAVFlowBankTest, AHugeBankIsSortedInOnePassKeepingTheOrderOfEqualEnds)
{
    constexpr int kEntries = 200000;
    constexpr int64_t kEndDays[] = { 20270301, 20270101, 20270201 };
    // bit_width(200000) is 18, so the budget is 2 × 200000 × 18 = 7,200,000 comparisons.
    constexpr uint64_t kMostComparisons = 2 * kEntries * std::bit_width(unsigned { kEntries });
    ZAVFlowBank::Details list;
    for (int index = 0; index < kEntries; ++index) {
        auto detail = dxEntryEnding(kEndDays[index % std::size(kEndDays)]);
        // Flow numbers are the insertion indexes, so equal end days kept in reply order show as
        // rising flow numbers.
        detail->setFlow_number(index);
        list.push_back(detail);
    }

    // endTimeComparisons is a count kept on the class, not on one bank, so only its increase
    // across this setList is measured.
    const auto comparedBefore = ZAVFlowBank::endTimeComparisons();
    ZAVFlowBank huge;
    huge.setList(list);
    EXPECT_LE(ZAVFlowBank::endTimeComparisons() - comparedBefore, kMostComparisons);

    const auto& sorted = huge.dxList();
    ASSERT_EQ(sorted.size(), std::size_t { kEntries });
    // The sum of 0 … 199999 is 199999 × 200000 / 2. Starting from double keeps the product from
    // overflowing int.
    EXPECT_EQ(huge.totalDx(), double { kEntries } * (kEntries - 1) / 2);
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const auto& before = *sorted[i - 1];
        const auto& after = *sorted[i];
        const bool inOrder = before.endTime() < after.endTime()
            || (before.endTime() == after.endTime() && before.flow_number() < after.flow_number());
        // FAIL returns at the first out-of-order pair instead of reporting up to 200,000 failures.
        if (!inOrder)
            FAIL() << "entry " << i << " ends " << after.endTime() << " after one ending " << before.endTime();
    }
}

TEST_F(ZAVFlowBankTest, MissingListGivesAnEmptyBank)
{
    const auto empty = ZAVFlowBank::fromJSON(nlohmann::json::parse(R"({"time": 20261212})"));
    EXPECT_EQ(empty->time(), 20261212);
    EXPECT_TRUE(empty->list().empty());
    EXPECT_EQ(empty->totalData(), 0);
    EXPECT_TRUE(empty->gnllList().empty());
}

}
