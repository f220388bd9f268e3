/*
 * Exercises the usable-data tab. Accounts are scripted as the next get_flowaccount reply and
 * loaded by a pull-down, which is detected by the screen's bank changing. rows() reads every cell
 * by view tags into a Row: type rows carry the expand button and open mark, account rows do not.
 * The tests check how accounts merge into type rows, the amounts and total, the drawn colours, and
 * that only logins and pull-downs load.
 */
#include "bank/ValidDataViewController.h"

#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIProgressView.h"
#include "shared_utils/ui/UIScrollView+SUPullRefresh.h"
#include "tests/bank/BankScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// The usable data of the month, root of the usable-data tab, opened by a logged-in user.
class ValidDataViewControllerTest : public BankScreenTest {
protected:
    std::shared_ptr<ValidDataViewController> usable() const { return visible<ValidDataViewController>(); }

    std::string totalText() const { return screen_.find<SURichTextView>("rtTotalData")->text().value_or(""); }

    // Runs the action and waits for the new accounts it brings.
    bool reloadsAfter(const std::function<void()>& action)
    {
        // Compared by value, so a reload that brings the same accounts reports false.
        auto before = usable()->bank();
        action();
        bool reloaded = waitFor([&] { return usable()->bank() != before; });
        runFor(1);
        return reloaded;
    }

    // A finger pulls the table down past the refresh header's 65 points and lets go.
    bool pullDown() { return screen_.drag("tableView", { CGPointMake(160, 300), CGPointMake(160, 400) }); }

    static nlohmann::json account(const char* type, const std::string& name, double available, double used)
    {
        // The used amount goes under "useable".
        return { { "type", type }, { "name", name }, { "available", available }, { "useable", used } };
    }
    static ScriptedReply accountsReply(nlohmann::json accounts)
    {
        return ScriptedReply::withStatus(0, "查询成功", std::move(accounts));
    }

    // What a row shows: its usage line, its progress in percent, its button's title and whether
    // the open mark shows; the last two empty on an account's row.
    struct Row {
        std::string line;
        long progress = -1;
        std::string button;
        bool marked = false;
        // Defaulted equality compares all four fields, so whole tables compare with EXPECT_EQ.
        bool operator==(const Row&) const = default;
    };
    static Row accountRow(std::string line, long progress) { return { std::move(line), progress, "", false }; }
    std::vector<Row> rows() const
    {
        return readRows<Row>([](UITableViewCell& cell) -> Row {
            auto line = std::dynamic_pointer_cast<UILabel>(cell.viewWithTag(ValidDataViewController::kTitleTag));
            auto button = std::dynamic_pointer_cast<UIButton>(cell.viewWithTag(ValidDataViewController::kExpandTag));
            // Type rows and account rows keep their bar under different tags; the expand button
            // tells which kind this row is.
            auto progress = std::dynamic_pointer_cast<UIProgressView>(cell.viewWithTag(
                button ? ValidDataViewController::kProgressTag : ValidDataViewController::kAccountProgressTag));
            if (!button)
                return accountRow(line->text().value_or(""), std::lround(progress->progress() * 100));
            return { line->text().value_or(""), std::lround(progress->progress() * 100),
                button->titleForState(UIControlStateNormal).value_or(""),
                !cell.viewWithTag(ValidDataViewController::kOpenedMarkTag)->isHidden() };
        });
    }

    void tapExpand(long row) { tapInRow(row, ValidDataViewController::kExpandTag); }

    // The texts and colours the row's usage line drew at its last display pass.
    std::vector<std::pair<std::string, UIColor>> drawnLine(long row) const
    {
        std::vector<std::pair<std::string, UIColor>> runs;
        auto cell = rowCell(row);
        auto contents = cell->viewWithTag(ValidDataViewController::kTitleTag)->layer()->contents();
        // A label that never drew has no contents and gives no runs.
        if (contents) {
            for (const auto& text : contents->operationsOfKind<CGContext::DrawText>())
                runs.emplace_back(text.text, text.color);
        }
        return runs;
    }
};

TEST_F(ValidDataViewControllerTest, TableShowsEachTypeUsedAgainstUsableAndOpensOntoItsAccounts)
{
    // Per case: the reply's accounts, the rows to expand in turn, and the expected total and rows.
    // A line's usable amount is available minus used, and its progress is used over available. The
    // local type sums 3072 available and 1024 used into 1MB used, 2MB usable and 33, with a total
    // of 2MB. "A" and "a" merge into one row named "A", and 0 available with 1 used shows -1KB
    // usable at 100.
    struct Case {
        const char* name;
        nlohmann::json accounts;
        std::vector<long> opened;
        const char* total;
        std::vector<Row> rows;
    } cases[] = {
        { "one type, closed", nlohmann::json::array({ account("gjll", "国际包", 2048, 1024) }), {}, "1MB",
            { { "国际流量（已用流量 1MB / 可用流量 1MB）", 50, "查看详情 ▽", false } } },
        { "accounts of one name merged, the bank's own renamed",
            nlohmann::json::array({ account("bdll", "账本", 1024, 0), account("bdll", "A", 1024, 512), account("bdll", "a", 1024, 512) }),
            { 0 }, "2MB",
            { { "本地流量（已用流量 1MB / 可用流量 2MB）", 33, "收起详情 △", true }, accountRow("取出的流量（已用流量 0KB / 可用流量 1MB）", 0),
                accountRow("A（已用流量 1MB / 可用流量 1MB）", 50) } },
        { "nothing to use", nlohmann::json::array({ account("dx", "空包", 0, 0), account("yy", "超用", 0, 1) }), { 0, 2 }, "-1KB",
            { { "短信（已用流量 0KB / 可用流量 0KB）", 0, "收起详情 △", true }, accountRow("空包（已用流量 0KB / 可用流量 0KB）", 0),
                { "语音（已用流量 1KB / 可用流量 -1KB）", 100, "收起详情 △", true }, accountRow("超用（已用流量 1KB / 可用流量 -1KB）", 100) } },
        { "a name holding markup shows as typed", nlohmann::json::array({ account("gnll", "<b>A&B</b> <font color='#FF0000'>x</font>", 1024, 0) }),
            { 0 }, "1MB",
            { { "国内流量（已用流量 0KB / 可用流量 1MB）", 0, "收起详情 △", true },
                accountRow("<b>A&B</b> <font color='#FF0000'>x</font>（已用流量 0KB / 可用流量 1MB）", 0) } },
    };
    logIn();
    openUsableDataTab();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service_.scriptNext("get_flowaccount", accountsReply(c.accounts));
        ASSERT_TRUE(reloadsAfter([this] { ASSERT_TRUE(pullDown()); }));
        // Rows are expanded in list order, and an opened row's accounts push later types down: in
        // the third case the voice type is row 2 once row 0 has opened.
        for (long row : c.opened)
            tapExpand(row);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(totalText(), c.total);
        // The screen's accounts are the ones held in the shared context.
        EXPECT_EQ(ZAVContext::sharedContext()->userFlows(), usable()->bank());
    }
    // The used amount in the theme's blue, what is left in the dark colour, the name in neither.
    auto line = drawnLine(1);
    // Row 1 is the account row of the last case, the one whose name holds markup.
    ASSERT_EQ(line.size(), 5u);
    EXPECT_EQ(line[0].first, "<b>A&B</b> <font color='#FF0000'>x</font>（已用流量");
    EXPECT_EQ(line[0].second, line[2].second);
    EXPECT_EQ(line[1], std::make_pair(std::string(" 0KB"), UIColor::colorWithRed(0x2C / 255.0, 0xD0 / 255.0, 0xA1 / 255.0, 1)));
    EXPECT_EQ(line[3], std::make_pair(std::string(" 1MB"), UIColor::colorWithRed(0x22 / 255.0, 0x2F / 255.0, 0x3F / 255.0, 1)));
}

TEST_F(ValidDataViewControllerTest, ShowsTheServicesUsableDataOfTheMonth)
{
    logIn();
    openUsableDataTab();
    // 824MB usable with 200MB used means 1024MB available, and 200/1024 rounds to 20.
    EXPECT_EQ(totalText(), "824MB");
    EXPECT_EQ(rows(), (std::vector<Row> { { "国内流量（已用流量 200MB / 可用流量 824MB）", 20, "查看详情 ▽", false } }));
}

TEST_F(ValidDataViewControllerTest, LoadsAfterEachLoginAndOnAPullDownOnly)
{
    logIn();
    openUsableDataTab();
    size_t loads = requestCount("get_flowaccount");
    ASSERT_TRUE(screen_.tap("tab:1"));
    runFor(1);
    ASSERT_TRUE(screen_.tap("tab:2"));
    runFor(1);
    // Coming back to the tab from another tab shows the held rows without asking again.
    EXPECT_EQ(requestCount("get_flowaccount"), loads) << "no load on appearance";

    // A failed pull down stops the header and keeps the table; the next pull asks again.
    auto shown = rows();
    service_.scriptNext("get_flowaccount", ScriptedReply::droppedConnection());
    // A dropped connection shows a short message during the pull.
    EXPECT_NE(shortMessageAfter([this] { EXPECT_TRUE(pullDown()); }), "none");
    auto table = screen_.find<UITableView>("tableView");
    EXPECT_FALSE(SUPullRefresh::isLoading(*table));
    EXPECT_EQ(rows(), shown);
    EXPECT_EQ(requestCount("get_flowaccount"), loads + 1);
    EXPECT_TRUE(reloadsAfter([this] { ASSERT_TRUE(pullDown()); }));
    EXPECT_EQ(requestCount("get_flowaccount"), loads + 2);

    // A login on the login screen announces the account switch.
    service_.scriptNext("get_flowaccount", accountsReply(nlohmann::json::array({ account("gjll", "国际包", 1024, 0) })));
    // Kept from before the logout, so the reload after login is seen on the same screen instance.
    auto screenShown = usable();
    ZAVPageFlow::sharedPageflow()->logoutFlow();
    runFor(1);
    auto before = screenShown->bank();
    submitLogin(kPhone, kPassword);
    closePresented();
    ASSERT_TRUE(waitFor([&] { return screenShown->bank() != before; }));
    ASSERT_TRUE(screen_.tap("tab:2"));
    runFor(1);
    EXPECT_EQ(totalText(), "1MB");
}

}
}
