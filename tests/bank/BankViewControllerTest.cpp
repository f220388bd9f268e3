/*
 * Checks the bank detail screen: its table of flow types with the amount ending this month against
 * the rest, the entries a type row opens onto, the header pages of totals, and when it reloads.
 * openDetail scripts the detail's own bank reply only after the summary has loaded, so each case
 * controls what the detail receives. rows reads each cell into a Row. It tells a type row from an
 * entry row by whether the cell holds a label under the title tag.
 */
#include "bank/BankViewController.h"

#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIProgressView.h"
#include "tests/bank/BankScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// Dates far before and far after any run, so that an entry ends before next month or does not.
constexpr long long kPastJune = 20000630;
// An entry ending on this date shows as the 3月 row once its type is opened.
constexpr long long kPastMarch = 20000315;
constexpr long long kLaterDecember = 20991231;

// The data-bank detail, opened from the summary of the bank tab by a logged-in user.
class BankViewControllerTest : public BankScreenTest {
protected:
    // Opens the detail from the summary with the bank the service answers next, and waits until
    // it is shown.
    void openDetail(ScriptedReply reply)
    {
        openBankTab();
        // Scripted after openBankTab so the summary's load does not take this reply; the detail
        // button's tap brings the request that does.
        service_.scriptNext("get_flowbank", std::move(reply));
        ASSERT_TRUE(screen_.tap("btnBankDetail"));
        ASSERT_TRUE(waitFor([&] { return detail() && detail()->bank(); }));
        runFor(1);
    }

    std::shared_ptr<BankViewController> detail() const { return visible<BankViewController>(); }

    // What a row of the table shows: its title (or the entry's month), its amounts, its progress
    // in percent and its button's title; empty parts where the row has none.
    struct Row {
        std::string title;
        std::string amounts;
        // -1 marks a row without a progress view, as entry rows are.
        long progress = -1;
        std::string button;
        bool operator==(const Row&) const = default;
    };
    // An entry's row: its end month and amount.
    static Row entryRow(std::string month, std::string amount) { return { std::move(month), std::move(amount), -1, "" }; }
    std::vector<Row> rows() const
    {
        return readRows<Row>([](UITableViewCell& cell) -> Row {
            auto title = std::dynamic_pointer_cast<UILabel>(cell.viewWithTag(BankViewController::kTitleTag));
            // A cell with no title-tagged label is an entry row, read from the cell's own text and
            // detail labels.
            if (!title)
                return entryRow(cell.textLabel()->text().value_or(""), cell.detailTextLabel()->text().value_or(""));
            auto amounts = std::dynamic_pointer_cast<UILabel>(cell.viewWithTag(BankViewController::kAmountsTag));
            auto progress = std::dynamic_pointer_cast<UIProgressView>(cell.viewWithTag(BankViewController::kProgressTag));
            auto button = std::dynamic_pointer_cast<UIButton>(cell.viewWithTag(BankViewController::kExpandTag));
            // The progress fraction is compared in whole percent, so 0.25 reads as 25.
            return { title->text().value_or(""), amounts->text().value_or(""), std::lround(progress->progress() * 100),
                button->titleForState(UIControlStateNormal).value_or("") };
        });
    }

    void tapExpand(long row) { tapInRow(row, BankViewController::kExpandTag); }

    // The caption and number of the header page in view.
    std::pair<std::string, std::string> headerPage() const
    {
        auto wizard = screen_.find<SUWizardView>("wvData");
        auto page = wizard->cachedPages().at(wizard->selectedPage());
        // Subviews 2 and 3 of a page are its caption and number; at throws if the page has fewer.
        auto text = [&](long index) { return std::dynamic_pointer_cast<UILabel>(page->subviews().at(index))->text().value_or(""); };
        return { text(2), text(3) };
    }
};

TEST_F(BankViewControllerTest, TableShowsEachTypeEndingThisMonthAgainstTheRestAndOpensOntoItsEntries)
{
    // opened lists the rows tapped in turn, and rows shift as each type opens. In the last case
    // the voice type is tapped at row 2, because the local type's entry took row 1. Progress is
    // the share ending this month: 1024 of 1024 + 3072 KB gives 25, and a zero balance gives 0.
    struct Case {
        const char* name;
        nlohmann::json list;
        std::vector<long> opened;
        std::vector<Row> rows;
    } cases[] = {
        { "one type, closed",
            nlohmann::json::array({ replyEntry("gnll", 1024, kPastJune), replyEntry("gnll", 3072, kLaterDecember) }),
            {},
            { { "国内流量（当月到期/未到期）", "1MB/3MB", 25, "查看详情 ▽" } } },
        { "one type, opened onto its entries by end date",
            nlohmann::json::array({ replyEntry("gnll", 3072, kLaterDecember), replyEntry("gnll", 1024, kPastJune) }),
            { 0 },
            { { "国内流量（当月到期/未到期）", "1MB/3MB", 25, "收起详情 △" }, entryRow("6月到期流量", "1MB"), entryRow("12月到期流量", "3MB") } },
        { "a balance of nothing",
            nlohmann::json::array({ replyEntry("bdll", 0, kPastMarch) }),
            {},
            { { "本地流量（当月到期/未到期）", "0KB/0KB", 0, "查看详情 ▽" } } },
        { "types in their fixed order, both opened",
            nlohmann::json::array({ replyEntry("yy", 2048, kLaterDecember), replyEntry("bdll", 512, kPastMarch) }),
            { 0, 2 },
            { { "本地流量（当月到期/未到期）", "512KB/0KB", 100, "收起详情 △" }, entryRow("3月到期流量", "512KB"),
                { "语音（当月到期/未到期）", "0KB/2MB", 0, "收起详情 △" }, entryRow("12月到期流量", "2MB") } },
    };
    logIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a fresh detail and pops back to the summary at the end, so no opened
        // rows carry over.
        openDetail(bankReply(0, 0, c.list));
        for (long row : c.opened)
            tapExpand(row);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(ZAVContext::sharedContext()->userBank(), detail()->bank());
        popVisible();
    }
}

TEST_F(BankViewControllerTest, ClosingAnOpenedTypeHidesItsEntries)
{
    logIn();
    openDetail(bankReply(0, 0, nlohmann::json::array({ replyEntry("dx", 1024, kPastJune) })));
    tapExpand(0);
    EXPECT_EQ(rows().size(), 2u);
    // A second tap closes the type: its entry row goes and the button returns to the closed title.
    tapExpand(0);
    EXPECT_EQ(rows(), (std::vector<Row> { { "短信（当月到期/未到期）", "1MB/0KB", 100, "查看详情 ▽" } }));
}

TEST_F(BankViewControllerTest, HeaderPagesShowTheTotalsReceivedAndGivenAway)
{
    logIn();
    // Given 1536 KB reads as 1.5 in MB; giving 3·1024·1024 KB reads as 3, with the caption
    // switched to GB.
    openDetail(bankReply(1536, 3 * 1024 * 1024, nlohmann::json::array()));
    EXPECT_EQ(headerPage(), (std::pair<std::string, std::string> { "累计获赠(MB)", "1.5" }));
    auto wizard = screen_.find<SUWizardView>("wvData");
    auto received = wizard->cachedPages().at(0);
    // Subview 0 of each page is its background image; the given-away page also carries an icon at
    // subview 1.
    EXPECT_EQ(received->subviews().at(0)->screenText().line, "image \"icon_get_data_bg\"");
    ASSERT_TRUE(screen_.swipe("wvData", SwipeDirection::Left));
    runFor(1);
    EXPECT_EQ(headerPage(), (std::pair<std::string, std::string> { "累计赠送(GB)", "3" }));
    auto given = wizard->cachedPages().at(1);
    EXPECT_EQ(given->subviews().at(0)->screenText().line, "image \"icon_send_data_bg\"");
    EXPECT_EQ(given->subviews().at(1)->screenText().line, "image \"icon_send_data\"");
}

TEST_F(BankViewControllerTest, LoadsOnEveryAppearanceAndKeepsWhatItShowedWhenALoadFails)
{
    logIn();
    openDetail(bankReply(0, 0, nlohmann::json::array({ replyEntry("gnll", 1024, kPastJune) })));
    auto shown = rows();
    auto bank = detail()->bank();
    size_t loads = requestCount("get_flowbank");

    // Back from a screen it opened, the detail asks again; a failed answer leaves the table.
    service_.scriptNext("get_flowbank", ScriptedReply::droppedConnection());
    ASSERT_TRUE(screen_.tap("btnDrawData"));
    runFor(1);
    // Popping the opened screen makes the detail appear again and ask for the bank. The dropped
    // reply must leave both the bank object and the rows unchanged.
    EXPECT_NE(shortMessageAfter([this] { popVisible(); }), "none");
    EXPECT_EQ(requestCount("get_flowbank"), loads + 1);
    EXPECT_EQ(detail()->bank(), bank);
    EXPECT_EQ(rows(), shown);

    // After another login the tab shows the detail again with the service's bank.
    ZAVPageFlow::sharedPageflow()->logoutFlow();
    runFor(1);
    submitLogin(kPhone, kPassword);
    closePresented();
    // After the new login the bank tab still has the detail on top, and it loads the service's
    // bank: 100MB local and 300MB domestic, none ending this month, so progress 0.
    ASSERT_TRUE(screen_.tap("tab:1"));
    ASSERT_TRUE(waitFor([&] { return detail() && detail()->bank() != bank; }));
    runFor(1);
    EXPECT_EQ(rows(), (std::vector<Row> { { "本地流量（当月到期/未到期）", "0KB/100MB", 0, "查看详情 ▽" },
                          { "国内流量（当月到期/未到期）", "0KB/300MB", 0, "查看详情 ▽" } }));
}

TEST_F(BankViewControllerTest, SpendingControlsNeedALoginWithTheUserPassword)
{
    // Only logins with the user password reach the spending scenes from the detail.
    expectControlsOpen([this] { openDetail(bankReply(0, 0, nlohmann::json::array())); },
        {
            { "btnDrawData", true, "DrawDataViewController" },
            { "btnSendData", true, "SendListAllViewController" },
            { "btnDrawData", false, "LoginViewController" },
            { "btnSendData", false, "LoginViewController" },
        });
}

}
}
