/*
 * Drives grabbing a received red packet from the gift screen's received list against the scripted
 * service. tapFirstReceived logs in, opens the received tab, waits for a settled list and taps the
 * first row, which brings up the grab popup. Tests then tap its open button and check the
 * rush_red_paper requests and the service ledger's bank total. They also check the app's held
 * bank, the opening popup found by its text in the screen description, and the scene reached once
 * the animation ends.
 */
#include "redpacket/PacketGrabFlow.h"

#include "core/model/ZAVFlowBank.h"
#include "redpacket/GetRedPaperViewController.h"
#include "tests/redpacket/PacketScreenTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace kovaline {
namespace {

// Looked for as a substring of screen_.describe(), which lists each popup by this prefix and class
// name.
constexpr const char* kOpeningPopup = "popup ZAVGetRedPaperViewController";
// Long enough for the opening animation to end and the detail to come.
constexpr double kOpeningSeconds = 5;

// A grab started from the received list of the red-packet screen.
class PacketGrabFlowTest : public PacketScreenTest {
protected:
    // Logs in, opens the received list and taps its first row.
    void tapFirstReceived()
    {
        logIn();
        openGifts();
        tapSegment("scType", PacketLists::kReceivedTab);
        // The tap must land on a loaded row, not on one from a list still refreshing.
        ASSERT_TRUE(waitFor([&] { return rows() > 0 && !isLoading(); }));
        ASSERT_TRUE(screen_.tap("row:0.0"));
        // One second lets the grab popup or the detail scene come up after the tap.
        runFor(1);
    }

    // Reads the service's own ledger for kPhone, so the grab is checked independently of what the
    // app holds.
    long long serviceBank() { return service_.withState([](ServiceState& state) { return state.ledger().bankTotal(kPhone, "bdll"); }); }
    bool showsOpening() const { return screen_.describe().find(kOpeningPopup) != std::string::npos; }
};

TEST_F(PacketGrabFlowTest, AGrabFromTheListPlaysTheOpeningLandsInTheBankAndMarksTheRowTaken)
{
    auto id = makePacket(kFriend, 2 * kMB, 1);
    auto bankBefore = serviceBank();
    tapFirstReceived();
    ASSERT_TRUE(shows("btnOpen"));
    EXPECT_EQ(labelText("lblName"), std::string("来自") + kFriendName + "的红包");

    ASSERT_TRUE(screen_.tap("btnOpen"));
    // The second tap comes while the first grab is still in flight and must not send another
    // request.
    ASSERT_TRUE(screen_.tap("btnOpen"));
    ASSERT_TRUE(waitFor([&] { return showsOpening(); })) << screen_.describe();
    EXPECT_EQ(requestsTo("rush_red_paper").size(), 1u) << "one grab for two taps while it is in flight";
    EXPECT_EQ(requestsTo("rush_red_paper").front().field("lucky_serial"), id);
    EXPECT_FALSE(shows("btnOpen")) << "the grab popup closed";
    EXPECT_EQ(serviceBank(), bankBefore + 2 * kMB);
    // The app's held bank updates asynchronously, so the test polls it; the service total is
    // compared as a double because totalBdll returns one.
    EXPECT_TRUE(waitFor([&] {
        auto bank = ZAVContext::sharedContext()->userBank();
        return bank && bank->totalBdll() == static_cast<double>(bankBefore + 2 * kMB);
    })) << "the held bank has the amount";

    runFor(kOpeningSeconds);
    EXPECT_FALSE(showsOpening());
    ASSERT_EQ(visibleScene(), "RecGiftInfoViewController");
    waitForGrabs();
    EXPECT_EQ(richText("rtRecData"), "我收到2MB");
    popVisible();
    // After popping the detail, the row's status label shows the taken text.
    EXPECT_EQ(cellText(0, PacketLists::kStatusTag), "已领取");
}

TEST_F(PacketGrabFlowTest, ARefusedGrabShowsTheServicesTextAndAnExpiredPacketOpensItsDetail)
{
    // change alters the service after the popup is up and before the tap, so the service refuses a
    // packet the list still showed as open.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> change;
        const char* text;
        const char* scene;
        // A non-null status means the list stays visible and that row's status is checked.
        const char* status;  // nullptr: the detail shows
    } cases[] = {
        { "grabbed on another phone", [this](const std::string& id) { addGrab(id, kPhone, 1 * kMB); }, "红包抢重复",
            "DataGiftViewController", "立即领取" },
        { "expired", [this](const std::string& id) { expire(id); }, "红包已失效", "RecGiftInfoViewController", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto id = makePacket(kFriend, 2 * kMB, 2);
        tapFirstReceived();
        // Applied only once the popup shows, so the list reply was built from the unchanged
        // packet.
        c.change(id);
        EXPECT_EQ(shortMessageAfter([&] { screen_.tap("btnOpen"); }), c.text);
        runFor(kOpeningSeconds);
        EXPECT_FALSE(shows("btnOpen"));
        EXPECT_FALSE(showsOpening());
        ASSERT_EQ(visibleScene(), c.scene);
        if (c.status) {
            EXPECT_EQ(cellText(0, PacketLists::kStatusTag), c.status) << "the row stays open";
        } else {
            waitForGrabs();
            EXPECT_TRUE(shows("lblRPStatus")) << "the detail in its expired state";
            EXPECT_FALSE(shows("rtRecData"));
        }
        // Logging out and closing what is presented resets the screen, so the next case logs in
        // and opens the list afresh.
        ZAVPageFlow::sharedPageflow()->logoutFlow();
        closePresented();
    }
}

TEST_F(PacketGrabFlowTest, APacketGrabbedButStillOpenIsListedTakenAndOpensItsDetail)
{
    auto id = makePacket(kFriend, 2 * kMB, 2);
    addGrab(id, kPhone, 1 * kMB);
    addGrab(id, kOther, 1 * kMB);
    // The scripted list reply marks the packet open yet carries a flow_change of 1 MB. That is
    // enough for the row to open the detail directly, with no grab popup and no grab request.
    nlohmann::json element = { { "Id", id }, { "name", kFriendName }, { "picUrl", "" }, { "totalFlow", 2 * kMB },
        { "message", kGreeting }, { "totalNum", 2 }, { "recieveNum", 1 }, { "time", "2026-12-13 10:00:00" }, { "isSend", "1" },
        { "state", ZAVRedPaper::kStateOpen }, { "flow_change", 1 * kMB } };
    // scriptNext overrides only the next records request, so later requests reach the real ledger.
    service_.scriptNext("get_redpaper_records", ScriptedReply::withStatus(0, "查询成功", nlohmann::json::array({ element })));
    tapFirstReceived();
    EXPECT_FALSE(shows("btnOpen")) << "no grab popup";
    ASSERT_EQ(visibleScene(), "RecGiftInfoViewController");
    waitForGrabs();
    EXPECT_EQ(richText("rtRecData"), "我收到1MB");
    EXPECT_EQ(requestCount("rush_red_paper"), 0u);
    popVisible();
    EXPECT_EQ(cellText(0, PacketLists::kStatusTag), "已领取");
}

}
}
