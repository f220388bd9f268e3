#include "bank/DataRecordViewController.h"

#include "bank/BankNewViewController.h"
#include "bank/SendResultViewController.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVFlowBank.h"
#include "platform/uikit/UITableView.h"
#include "service/lib/Ledger.h"
#include "tests/bank/BankScreenTest.h"
#include "tests/support/PagingRaces.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kovaline {
namespace {

constexpr int kReceivedKind = 5;
constexpr int kSentKind = 10;

// The flow records of a logged-in user whose ledger holds received and sent movements, opened
// from the bank summary's totals.
class DataRecordViewControllerTest : public PagingRaces<BankScreenTest> {
protected:
    std::string endpoint() const override { return "get_flow_records"; }
    std::string page(int number) const override { return "true " + std::to_string(number) + "/10"; }

    // Movements of `count` megabytes 1 to count, oldest first, so that the newest (listed first)
    // is the largest.
    void seedMovements(int received, int sent)
    {
        service_.withState([&](ServiceState& state) {
            for (int n = 1; n <= received; ++n)
                state.ledger().record(kPhone, { kReceivedKind, true, "bdll", n * 1024LL, 2048, "13300000002", "", "", "", "2026-12-01" });
            for (int n = 1; n <= sent; ++n)
                state.ledger().record(kPhone, { kSentKind, false, "gnll", n * 1024LL, 4096, "13300000002", "", "", "", "2026-12-02" });
        });
    }

    // Taps one of the bank summary's totals and waits for the records it shows.
    void openRecords(const char* total)
    {
        openBankTab();
        ASSERT_TRUE(screen_.tap(total));
        runUntilIdle();
        ASSERT_TRUE(records());
    }

    std::shared_ptr<DataRecordViewController> records() const { return visible<DataRecordViewController>(); }

    // The page and direction of each records request, in order.
    std::vector<std::string> asked() const override
    {
        std::vector<std::string> pages;
        for (const auto& request : requestsTo("get_flow_records"))
            pages.push_back(request.field("isRecieve") + " " + request.field("page_number") + "/" + request.field("page_count"));
        return pages;
    }

    std::vector<long long> listedMegabytes() const override
    {
        std::vector<long long> megabytes;
        for (const auto& record : records()->getData())
            megabytes.push_back(static_cast<long long>(record->flowNumber()) / 1024);
        return megabytes;
    }
};


TEST_F(DataRecordViewControllerTest, PagesOfTenWithLoadMoreAndPullDownPerSegment)
{
    seedMovements(23, 4);
    logIn();
    openRecords("rtTotalGetDataButton");
    ASSERT_TRUE(waitForRows(10));
    EXPECT_TRUE(hasFooter());
    EXPECT_EQ(cellText(0, DataRecordViewController::kAmountTag), "+23MB");
    EXPECT_EQ(cellText(0, DataRecordViewController::kRestTag), "剩余流量2MB");
    EXPECT_EQ(cellText(0, DataRecordViewController::kTimeTag), "2026-12-01");

    PagedTable::Step steps[] = {
        { "load more", [&] { loadMore(); }, 20, true, { "true 1/10", "true 2/10" } },
        { "last page", [&] { loadMore(); }, 23, false, { "true 1/10", "true 2/10", "true 3/10" } },
        { "to sent", [&] { tapSegment("scDataType", 1); }, 4, false, { "true 1/10", "true 2/10", "true 3/10", "false 1/10" } },
        { "back to received keeps its pages", [&] { tapSegment("scDataType", 0); }, 23, false,
            { "true 1/10", "true 2/10", "true 3/10", "false 1/10" } },
        { "pull down starts again", [&] { pullDown(); }, 10, true,
            { "true 1/10", "true 2/10", "true 3/10", "false 1/10", "true 1/10" } },
        { "and pages on from there", [&] { loadMore(); }, 20, true,
            { "true 1/10", "true 2/10", "true 3/10", "false 1/10", "true 1/10", "true 2/10" } },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        ASSERT_TRUE(waitForRows(step.rows));
        EXPECT_EQ(hasFooter(), step.footer);
        EXPECT_EQ(asked(), step.asked);
    }
    tapSegment("scDataType", 1);
    runUntilIdle();
    EXPECT_EQ(labelText("lblDataLabel"), "总送出流量共计");
    EXPECT_EQ(cellText(0, DataRecordViewController::kAmountTag), "-4MB");
    EXPECT_EQ(rows(), 4);

    // A record opens its result, as sent on the sent segment.
    scrollToTop();
    ASSERT_TRUE(screen_.tap("row:0.0"));
    runFor(1);
    ASSERT_EQ(visibleScene(), "SendResultViewController");
    EXPECT_EQ(screen_.visibleController()->title(), SendResultViewController::kSentTitle);
}

TEST_F(DataRecordViewControllerTest, LoadMoreWhileTheFirstPageIsUnansweredAsksNothing)
{
    seedMovements(12, 0);
    logIn();
    service_.scriptNext("get_flow_records", ScriptedReply::afterDelay(0.3));
    openRecords("rtTotalGetDataButton");
    expectLoadMoreWaitsForTheFirstPage();
}

TEST_F(DataRecordViewControllerTest, APageAskedBeforeARefreshIsDropped)
{
    seedMovements(12, 0);
    logIn();
    openRecords("rtTotalGetDataButton");
    ASSERT_TRUE(waitForRows(10));
    expectAPageAskedBeforeARefreshDropped();
}

TEST_F(DataRecordViewControllerTest, TotalsOpenTheirSegmentAndShowTheBanksTotal)
{
    struct Case {
        const char* total;
        std::vector<std::string> asked;
        const char* title;
        long rows;
    } cases[] = {
        // The summary picks the segment once the screen is on its way: received is asked for first.
        { "rtTotalGetDataButton", { "true 1/10" }, "总收到流量共计", 3 },
        { "rtTotalSendDataButton", { "false 1/10", "true 1/10" }, "总送出流量共计", 2 },
    };
    seedMovements(3, 2);
    logIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        auto before = requestCount("get_flow_records");
        openRecords(c.total);
        ASSERT_TRUE(waitFor([&] { return requestCount("get_flow_records") == before + c.asked.size(); }));
        ASSERT_TRUE(waitForRows(c.rows));
        // Requests under way together may reach the service in either order.
        auto all = asked();
        std::vector<std::string> last(all.end() - static_cast<long>(c.asked.size()), all.end());
        std::sort(last.begin(), last.end());
        EXPECT_EQ(last, c.asked);
        EXPECT_EQ(labelText("lblDataLabel"), c.title);
        EXPECT_FALSE(hasFooter());
        // The bank's total, not the sum of the rows.
        auto bank = ZAVContext::sharedContext()->userBank();
        auto expected = ZAVApiUtil::getFlowStringWithKFlow(c.total == std::string("rtTotalGetDataButton") ? bank->given() : bank->giving());
        EXPECT_EQ(labelText("lblData"), expected);
        popVisible();
    }
}

TEST_F(DataRecordViewControllerTest, FailuresShowTheReplyAndEndTheSegment)
{
    seedMovements(15, 0);
    logIn();
    openRecords("rtTotalGetDataButton");
    ASSERT_TRUE(waitForRows(10));

    // A failed next page: the message over the screen itself; the rows stay, the segment ends.
    service_.scriptNext("get_flow_records", ScriptedReply::withStatus(-1, "查询失败"));
    auto messageHost = [&] {
        auto messages = shortMessages();
        return messages.empty() ? nullptr : messages.back()->superview();
    };
    EXPECT_EQ(shortMessageAfter([&] { loadMore(); }), "查询失败");
    EXPECT_EQ(messageHost(), records()->view());
    ASSERT_TRUE(waitForRows(10));
    EXPECT_FALSE(hasFooter());

    // A failed refresh: the message over the tabs; the list is emptied, the rows still drawn
    // open nothing, the segment ends.
    service_.scriptNext("get_flow_records", ScriptedReply::droppedConnection());
    EXPECT_NE(shortMessageAfter([&] { pullDown(); }), "none");
    EXPECT_EQ(messageHost(), ZAVPageFlow::sharedPageflow()->tabController()->view());
    EXPECT_TRUE(records()->getData().empty());
    EXPECT_FALSE(hasFooter());
    ASSERT_TRUE(screen_.tap("row:0.0"));
    runFor(1);
    EXPECT_EQ(visibleScene(), "DataRecordViewController");

    // A pull-down starts the segment again.
    pullDown();
    ASSERT_TRUE(waitFor([&] { return records()->getData().size() == 10 && !isLoading(); }));
    EXPECT_TRUE(hasFooter());
}

}
}
