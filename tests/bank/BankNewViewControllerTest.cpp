/*
 * Drives the bank tab's summary screen through scripted service replies. It checks what the screen
 * draws, when it asks for the bank, and which scenes its controls open. Each check waits for the
 * screen's held bank object to change before reading its labels. drawn reads a label's last
 * display pass from its layer contents, so it sees text runs with their font sizes rather than one
 * string. A second fixture, built on GrabScreenTest, checks that a red-packet grab made over the
 * summary leaves it showing the reloaded bank.
 */
#include "bank/BankNewViewController.h"

#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "tests/bank/BankScreenTest.h"
#include "tests/redpacket/GrabScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// The data-bank summary as the root of the bank tab, opened by a logged-in user.
class BankNewViewControllerTest : public BankScreenTest {
protected:
    // One drawn text run: its string and its font's point size. Equality compares both, so a wrong
    // size fails just like a wrong text.
    struct Drawn {
        std::string text;
        CGFloat size;
        bool operator==(const Drawn&) const = default;
    };
    // The runs a label drew at its last display pass, with their font sizes.
    std::vector<Drawn> drawn(const std::string& identifier) const
    {
        std::vector<Drawn> runs;
        auto view = screen_.find(identifier);
        // A label that is not on screen, or was never drawn, yields no runs, and that compares
        // unequal to any expected run list.
        if (!view || !view->layer()->contents())
            return runs;
        for (const auto& text : view->layer()->contents()->operationsOfKind<CGContext::DrawText>())
            runs.push_back({ text.text, text.font.pointSize() });
        return runs;
    }
};

TEST_F(BankNewViewControllerTest, SummaryShowsTotalsBalancesExpiryAndGiftableParts)
{
    // Both cases share the totals (given 1536 KB, giving 0), so the top figures read 1.5 MB and 0
    // KB. In the first case the local figure is bdll 1024 + bdhmll 2048 = 3 MB, the domestic one
    // gnll 3072 + gnhmll 1024 = 4 MB, and the expiry is the latest end date, 20270630. The
    // giftable parts expected count only the giftable bdll entry (1 MB); the gnll entry is not
    // giftable.
    struct Case {
        const char* name;
        nlohmann::json list;
        std::vector<Drawn> bdll;
        std::vector<Drawn> gnll;
        const char* endDay;
        const char* bdllValid;
        const char* gnllValid;
    } cases[] = {
        { "every type",
            nlohmann::json::array({ replyEntry("bdll", 1024, 20270101, true), replyEntry("bdhmll", 2048, 20270101, true),
                replyEntry("gnll", 3072, 20270101, false), replyEntry("gnhmll", 1024, 20270630, true) }),
            { { "3", 26 }, { "MB", 14 } }, { { "4", 26 }, { "MB", 14 } }, "到期时间：2027-6-30", "可用于赠送1MB", "可用于赠送0KB" },
        { "empty bank", nlohmann::json::array(), { { "0", 26 }, { "KB", 14 } }, { { "0", 26 }, { "KB", 14 } }, "到期时间：0-0-0",
            "可用于赠送0KB", "可用于赠送0KB" },
    };
    logIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripted before the load it answers: the first case's load comes from opening the tab,
        // the second's from the refresh button.
        service_.scriptNext("get_flowbank", bankReply(1536, 0, c.list));
        if (!bankScreen()) {
            openBankTab();
        } else {
            auto before = bankScreen()->bank();
            ASSERT_TRUE(screen_.tap("btnRefresh"));
            // Waiting for a new bank object ensures the figures read next come from this case's
            // reply.
            ASSERT_TRUE(waitFor([&] { return bankScreen()->bank() != before; }));
            runFor(1);
        }
        ASSERT_TRUE(bankScreen());
        EXPECT_TRUE(bankScreen()->isWidthLimit());
        EXPECT_EQ(drawn("rtTotalGetData"), (std::vector<Drawn> { { "1.5", 22 }, { "MB", 14 } }));
        EXPECT_EQ(drawn("rtTotalSendData"), (std::vector<Drawn> { { "0", 22 }, { "KB", 14 } }));
        EXPECT_EQ(drawn("rtBdll"), c.bdll);
        EXPECT_EQ(drawn("rtGnll"), c.gnll);
        EXPECT_EQ(labelText("lblEndDay"), c.endDay);
        EXPECT_EQ(labelText("lblBdllValid"), c.bdllValid);
        EXPECT_EQ(labelText("lblGnllValid"), c.gnllValid);
        auto valid = screen_.find("lblBdllValid");
        // The width constraint is expected to match the frame the giftable label was given.
        EXPECT_DOUBLE_EQ(bankScreen()->outlets().widthBdllValid.lock()->constant(), valid->frame().size.width);
        EXPECT_EQ(ZAVContext::sharedContext()->userBank(), bankScreen()->bank());
    }
}

TEST_F(BankNewViewControllerTest, LoadsAgainAfterEachLoginAndOnRefreshOnly)
{
    logIn();
    openBankTab();
    auto bank = bankScreen();
    size_t banks = requestCount("get_flowbank");
    size_t accounts = requestCount("get_flowaccount");
    ASSERT_TRUE(screen_.tap("tab:0"));
    ASSERT_TRUE(screen_.tap("tab:1"));
    // The home screen's appearance asks for the bank and the usable data; the bank screen's
    // appearance asks for nothing.
    ASSERT_TRUE(waitFor([&] { return requestCount("get_flowaccount") > accounts; }));
    ASSERT_TRUE(waitFor([&] { return requestCount("get_flowbank") > banks; }));
    runFor(1);
    // Exactly one more bank request, the home screen's; the bank tab's reappearance adds none.
    EXPECT_EQ(requestCount("get_flowbank"), banks + 1);

    // A login made on the login screen announces the account switch.
    auto shown = bank->bank();
    // Logging out and back in through the login screen must make the still-living summary load
    // again.
    ZAVPageFlow::sharedPageflow()->logoutFlow();
    runFor(1);
    submitLogin(kPhone, kPassword);
    closePresented();
    EXPECT_TRUE(waitFor([&] { return bank->bank() != shown; }));

    // A failed refresh shows the reply's text and keeps the figures.
    ASSERT_TRUE(screen_.tap("tab:1"));
    runFor(1);
    auto endDay = labelText("lblEndDay");
    service_.scriptNext("get_flowbank", ScriptedReply::droppedConnection());
    // A dropped connection still shows a short message, and the expiry label keeps its text.
    EXPECT_NE(shortMessageAfter([this] { EXPECT_TRUE(screen_.tap("btnRefresh")); }), "none");
    EXPECT_EQ(labelText("lblEndDay"), endDay);
}

TEST_F(BankNewViewControllerTest, ControlsOpenTheirScenesWhereTheLoginAllows)
{
    // Random-password logins are sent to the login screen only for drawing and giving; the records
    // and the detail open under either login.
    expectControlsOpen([this] { openBankTab(); },
        {
            { "btnDrawData", true, "DrawDataViewController" },
            { "btnSendData", true, "SendListAllViewController" },
            { "btnDrawData", false, "LoginViewController" },
            { "btnSendData", false, "LoginViewController" },
            { "rtTotalGetDataButton", false, "DataRecordViewController" },
            { "rtTotalSendDataButton", true, "DataRecordViewController" },
            { "btnBankDetail", false, "BankViewController" },
        });
}

TEST_F(BankNewViewControllerTest, HelpButtonsExplainWhatMayBeGiven)
{
    logIn();
    openBankTab();
    for (const char* help : { "btnBdllValid", "btnGnllValid" }) {
        SCOPED_TRACE(help);
        ASSERT_TRUE(screen_.tap(help));
        // Both help buttons show the same three-line alert; dismissAlert returns its text and
        // closes it.
        EXPECT_EQ(dismissAlert(), "1、他人赠送的流量暂时不可用于转赠\n2、红包获取的流量暂时不可用于转赠\n3、从上月剩余流量中结转而来的流量可用于转增");
    }
}

// The summary under the red-packet check of the launched application.
using BankNewViewControllerGrabTest = GrabScreenTest;

// A grab made over the summary replaces the held bank with a reloaded one: back on the summary,
// that bank is shown.
TEST_F(BankNewViewControllerGrabTest, BackOnTheSummaryAfterAGrabItShowsTheReloadedBank)
{
    constexpr long long kPacketKb = 2048;
    ASSERT_TRUE(checkAfter([&] { logIn(); }));
    openBankTab();
    EXPECT_EQ(richText("rtBdll"), "100MB");

    // The packet adds 2048 KB, so the local figure should go from 100MB to 102MB once the reloaded
    // bank is shown.
    sendPacket(kPacketKb);
    auto held = ZAVContext::sharedContext()->userBank();
    ASSERT_TRUE(checkAfter([&] { runFor(secondsToNextCheck()); }));
    ASSERT_TRUE(screen_.tap("ulClickRp"));
    ASSERT_TRUE(screen_.tap("btnOpen"));
    // The bank was captured before the grab, so a different pointer in the context shows the grab
    // reloaded it.
    ASSERT_TRUE(waitFor([&] { return ZAVContext::sharedContext()->userBank() != held; })) << "the grab reloaded the bank";
    runFor(5);
    ASSERT_EQ(visibleScene(), "RecGiftInfoViewController");

    // Back on the summary, the new bank must be drawn without any refresh tap.
    ASSERT_TRUE(screen_.tap("nav:back"));
    runFor(1);
    ASSERT_EQ(visibleScene(), "BankNewViewController");
    EXPECT_EQ(richText("rtBdll"), "102MB");
}

}
}
