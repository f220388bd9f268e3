/*
 * Exercises the red-packet check against a scripted service: when a check runs (login, return to
 * the foreground, the periodic tick) and which popup group it shows for packets and for received
 * data. It also covers how a grab plays its opening and credits the bank. Each test wraps the
 * triggering action in checkAfter, advances the fixture's clock with runFor, then reads the shown
 * group, labels and recorded requests. Single replies are scripted with scriptNext; without one,
 * the check finds the packets sent with sendPacket.
 */
#include "redpacket/ZAVRedService.h"

#include "core/model/ZAVFlowBank.h"
#include "tests/redpacket/GrabScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// Size of every packet sent here; the grab test expects the bdll total, both in the service ledger
// and in the client's held bank, to rise by exactly this.
constexpr long long kPacketKb = 2048;

// A waiting packet as the check reply lists it.
nlohmann::json waiting(int index)
{
    // Id counts up from a fixed base, so each index gives a distinct packet identifier within one
    // reply.
    return { { "Id", std::to_string(200000 + index) }, { "name", "小林" }, { "picUrl", "" }, { "totalFlow", 1024 },
        { "message", "恭喜发财" }, { "totalNum", 2 }, { "recieveNum", 0 }, { "time", "2026-12-12 10:00:00" } };
}

// Builds a check reply with `packets` entries in lucky_list and, when `data` is set, one
// received-data entry in balance_list; with no packets and no data both lists are empty, the case
// that shows no popup.
nlohmann::json checkBody(int packets, bool data)
{
    auto lucky = nlohmann::json::array();
    for (int index = 0; index < packets; ++index)
        lucky.push_back(waiting(index));
    auto balances = nlohmann::json::array();
    if (data)
        balances.push_back({ { "flow_change", 10240 }, { "oth_phone", "18900000002" }, { "channel_id", "1" }, { "chg_balance", 10240 } });
    return { { "lucky_list", lucky }, { "balance_list", balances } };
}

ScriptedReply checkReply(int packets, bool data)
{
    // Status 0 is the success status the cases below script; the failure test scripts a non-zero
    // status instead.
    return ScriptedReply::withStatus(0, "查询成功", checkBody(packets, data));
}

using ZAVRedServiceTest = GrabScreenTest;

TEST_F(ZAVRedServiceTest, APacketSentShowsThePopupAtTheNextCheckNotBefore)
{
    ASSERT_TRUE(checkAfter([&] { logIn(); }));
    EXPECT_EQ(shownGroup(), "none");

    sendPacket(kPacketKb);
    // Stops one second short of the next periodic check, so a popup at this point would mean the
    // new packet was checked early.
    runFor(secondsToNextCheck() - 1);
    EXPECT_EQ(shownGroup(), "none") << "no check before the minute is over";
    ASSERT_TRUE(checkAfter([&] { runFor(1); }));
    EXPECT_EQ(shownGroup(), "viewRP");
    EXPECT_EQ(labelText("lblRpInfo"), "收到小林的红包");
}

TEST_F(ZAVRedServiceTest, ALoginAndAReturnToTheForegroundCheckAtOnce)
{
    sendPacket(kPacketKb);
    ASSERT_TRUE(checkAfter([&] { logIn(); }));
    EXPECT_EQ(shownGroup(), "viewRP") << "right after the login";
    closePopup();
    EXPECT_EQ(shownGroup(), "none");

    screen_.background();
    // Counts get_red_packet calls before ten minutes of background clock, so any periodic check
    // made while in the background would show as a higher count.
    auto asked = requestCount("get_red_packet");
    runFor(600);
    EXPECT_EQ(requestCount("get_red_packet"), asked) << "no check in the background";
    ASSERT_TRUE(checkAfter([&] { screen_.foreground(); }));
    EXPECT_EQ(shownGroup(), "viewRP") << "at once on return";
}

TEST_F(ZAVRedServiceTest, TheCheckShowsThePopupForPacketsAfterAFullLoginAndForDataAfterAny)
{
    // group is the popup part expected (none, viewRP for packets, viewFlow for data) and info its
    // expected text; fullLogin false logs in with a random password, after which packets show
    // nothing but data still shows.
    struct Case {
        const char* name;
        int packets;
        bool data;
        bool fullLogin;
        const char* group;
        const char* info;
    } cases[] = {
        { "nothing", 0, false, true, "none", "" },
        { "one packet", 1, false, true, "viewRP", "收到小林的红包" },
        { "three packets", 3, false, true, "viewRP", "收到土豪的3个红包" },
        { "a packet and data", 1, true, true, "viewRP", "收到小林的红包" },
        { "data", 0, true, true, "viewFlow", "收到18900000002的流量" },
        { "a packet, SMS login", 1, false, false, "none", "" },
        { "three packets and data, SMS login", 3, true, false, "viewFlow", "收到18900000002的流量" },
        { "data, SMS login", 0, true, false, "viewFlow", "收到18900000002的流量" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service_.scriptNext("get_red_packet", checkReply(c.packets, c.data));
        ASSERT_TRUE(checkAfter([&] { c.fullLogin ? logIn() : logInWithRandomPassword(); }));
        EXPECT_EQ(shownGroup(), c.group);
        // The packet list is stored even when no popup is shown, as the SMS-login cases expect
        // their packet counts here.
        EXPECT_EQ(ZAVRedService::sharedService()->redPapers()->luckyList().size(), static_cast<size_t>(c.packets));
        if (std::string(c.group) == "viewRP") {
            EXPECT_EQ(labelText("lblRpInfo"), c.info);
        }
        if (std::string(c.group) == "viewFlow") {
            EXPECT_EQ(screen_.find<SURichTextView>("rtRecInfo")->text(), c.info);
        }
        endCase();
    }
}

TEST_F(ZAVRedServiceTest, GrabbingPlaysTheOpeningAndLandsTheAmountInTheBank)
{
    auto id = sendPacket(kPacketKb);
    // Read straight from the service's ledger, so the later comparisons measure only what the grab
    // added.
    auto bankBefore = service_.withState([](ServiceState& state) { return state.ledger().bankTotal(kPhone, "bdll"); });
    ASSERT_TRUE(checkAfter([&] { logIn(); }));
    ASSERT_TRUE(screen_.tap("ulClickRp"));
    EXPECT_EQ(shownGroup(), "viewRPDetail");
    EXPECT_EQ(labelText("lblName"), "来自小林的红包");

    // Two taps before the grab answers; the request count below expects exactly one rush_red_paper
    // call, carrying the sent packet's id as lucky_serial.
    ASSERT_TRUE(screen_.tap("btnOpen"));
    ASSERT_TRUE(screen_.tap("btnOpen"));
    ASSERT_TRUE(waitFor([&] { return popupOf<ZAVGetRedPaperViewController>() != nullptr; }));
    EXPECT_EQ(requestsTo("rush_red_paper").size(), 1u) << "one grab for two taps while it is in flight";
    EXPECT_EQ(requestsTo("rush_red_paper").front().field("lucky_serial"), id);
    EXPECT_FALSE(popupOf<GetRedPaperViewController>()) << "the grab popup closed";
    auto opening = popupOf<ZAVGetRedPaperViewController>();
    // The opening popup is framed to the whole tab controller's bounds, not to the screen it
    // opened from.
    EXPECT_EQ(opening->view()->frame(), tabs()->view()->bounds());

    // The packet opens, the coins fly, then the gauge takes its coin.
    runFor(2.6);
    ASSERT_TRUE(opening->bankView());
    EXPECT_FALSE(opening->bankView()->isHidden());
    EXPECT_TRUE(opening->imgRP()->isHidden());
    // The client's held bank and the service ledger must agree; for example, a bank of B becomes B
    // + 2048 after the grab.
    EXPECT_TRUE(waitFor([&] {
        auto bank = ZAVContext::sharedContext()->userBank();
        return bank && bank->totalBdll() == static_cast<double>(bankBefore + kPacketKb);
    })) << "the held bank has the amount";
    EXPECT_EQ(service_.withState([](ServiceState& state) { return state.ledger().bankTotal(kPhone, "bdll"); }), bankBefore + kPacketKb);

    // Two more seconds let the opening close itself, leaving the received-gift scene in view.
    runFor(2);
    EXPECT_TRUE(popups().empty()) << "the opening closed itself";
    EXPECT_EQ(visibleScene(), "RecGiftInfoViewController");
}

TEST_F(ZAVRedServiceTest, AGrabWithDataAlsoReceivedTurnsThePopupToTheDataAndKeepsIt)
{
    auto body = checkBody(1, true);
    // Points the scripted packet at one really sent, so the grab succeeds while the balance_list
    // entry stays in the reply.
    body["lucky_list"][0]["Id"] = sendPacket(kPacketKb);
    service_.scriptNext("get_red_packet", ScriptedReply::withStatus(0, "查询成功", body));
    ASSERT_TRUE(checkAfter([&] { logIn(); }));
    ASSERT_TRUE(screen_.tap("ulClickRp"));
    ASSERT_TRUE(screen_.tap("btnOpen"));
    ASSERT_TRUE(waitFor([&] { return popupOf<ZAVGetRedPaperViewController>() != nullptr; }));
    EXPECT_EQ(shownGroup(), "viewFlow");

    // Five seconds outlast the opening, yet the data part stays shown and the home tab's top scene
    // is the received-gift list.
    runFor(5);
    EXPECT_FALSE(popupOf<ZAVGetRedPaperViewController>());
    EXPECT_EQ(shownGroup(), "viewFlow") << "the data stays to be seen";
    EXPECT_EQ(tabs()->getNavigationControllerByIndex(0)->topViewController()->sceneIdentifier(), "RecGiftInfoViewController");
}

TEST_F(ZAVRedServiceTest, AGrabRefusedShowsTheServicesTextAndAnExpiredPacketItsDetail)
{
    // change alters the packet after the popup has opened but before btnOpen, so the refusal comes
    // from the service's state at grab time; text is the short message expected and scene where
    // the screen ends.
    struct Case {
        const char* name;
        std::function<void(RedPacket&)> change;
        const char* text;
        const char* scene;
    } cases[] = {
        { "grabbed on another phone", [](RedPacket& p) { p.grabs.push_back({ kPhone, 1024, "", false, "" }); }, "红包抢重复", "HomeViewController" },
        { "expired", [](RedPacket& p) { p.expired = true; }, "红包已失效", "RecGiftInfoViewController" },
        { "taken by another", [](RedPacket& p) { p.grabs.push_back({ "18100000003", 2048, "", false, "" }); }, "无可抢红包", "HomeViewController" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto id = sendPacket(kPacketKb);
        ASSERT_TRUE(checkAfter([&] { logIn(); }));
        ASSERT_TRUE(screen_.tap("ulClickRp"));
        changePacket(id, c.change);
        EXPECT_EQ(shortMessageAfter([&] { screen_.tap("btnOpen"); }), c.text);
        runFor(1);
        EXPECT_FALSE(popupOf<GetRedPaperViewController>());
        EXPECT_FALSE(popupOf<ZAVGetRedPaperViewController>());
        // An expired packet lands on its received-gift detail; the other refusals return to the
        // home scene.
        EXPECT_EQ(visibleScene(), c.scene);
        endCase();
    }
}

TEST_F(ZAVRedServiceTest, AFailedCheckKeepsThePreviousPacketsAndShowsNothing)
{
    sendPacket(kPacketKb);
    ASSERT_TRUE(checkAfter([&] { logIn(); }));
    auto found = ZAVRedService::sharedService()->redPapers();
    ASSERT_TRUE(found);
    closePopup();
    // A server error status and a dropped connection are each tried on the next periodic check; in
    // both cases the popup stays hidden and redPapers() still returns the same object as before.
    for (auto failure : { ScriptedReply::withStatus(500, "系统繁忙"), ScriptedReply::droppedConnection() }) {
        service_.scriptNext("get_red_packet", failure);
        ASSERT_TRUE(checkAfter([&] { runFor(60); }));
        EXPECT_EQ(shownGroup(), "none");
        EXPECT_EQ(ZAVRedService::sharedService()->redPapers(), found);
    }
}

TEST_F(ZAVRedServiceTest, SeveralPacketsOpenTheReceivedListOnTheHomeTabOutOfSight)
{
    ASSERT_TRUE(checkAfter([&] { logIn(); }));
    // Switches away from the home tab first, so the test shows the packet list is pushed onto tab
    // 0's stack while tab 2 stays selected.
    ASSERT_TRUE(screen_.tap("tab:2"));
    runFor(1);
    for (int packet = 0; packet < 3; ++packet)
        sendPacket(kPacketKb);
    ASSERT_TRUE(checkAfter([&] { runFor(60); }));
    EXPECT_EQ(labelText("lblRpInfo"), "收到土豪的3个红包");
    ASSERT_TRUE(screen_.tap("ulClickRp"));
    runFor(1);
    EXPECT_FALSE(popupOf<GetRedPaperViewController>());
    EXPECT_EQ(tabs()->selectedIndex(), 2u);
    EXPECT_EQ(tabs()->getNavigationControllerByIndex(0)->topViewController()->sceneIdentifier(), "DataGiftViewController");
}

TEST_F(ZAVRedServiceTest, DataReceivedOpensTheRecordsOnTheHomeTab)
{
    ASSERT_TRUE(checkAfter([&] { logIn(); }));
    ASSERT_TRUE(screen_.tap("tab:2"));
    runFor(1);
    service_.scriptNext("get_red_packet", checkReply(1, true));
    ASSERT_TRUE(checkAfter([&] { runFor(60); }));
    // With a packet and data together the packets show first; closing them turns the popup to the
    // data, whose link selects tab 0 and shows the data records.
    EXPECT_EQ(shownGroup(), "viewRP");
    ASSERT_TRUE(screen_.tap("btnClose"));
    runFor(1);
    EXPECT_EQ(shownGroup(), "viewFlow") << "closing the packets turns to the data";
    ASSERT_TRUE(screen_.tap("ulOpen"));
    runFor(1);
    EXPECT_FALSE(popupOf<GetRedPaperViewController>());
    EXPECT_EQ(tabs()->selectedIndex(), 0u);
    EXPECT_EQ(visibleScene(), "DataRecordViewController");
}

TEST_F(ZAVRedServiceTest, LoggedOutTheCheckAsksNothing)
{
    auto asked = requestCount("get_red_packet");
    // With no user, the periodic tick writes a no-user line to standard error and sends no check
    // request.
    testing::internal::CaptureStderr();
    runFor(60);
    auto logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("No user info\n"), std::string::npos) << logged;
    EXPECT_EQ(requestCount("get_red_packet"), asked);
}

}
}
