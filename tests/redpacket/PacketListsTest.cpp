/*
 * Checks the received and sent lists on the gift screen's segmented control: paging by ten,
 * per-tab state, overlays and rows. The fixture plugs into PagingRaces through endpoint, page,
 * asked and listedMegabytes, which the shared race checks use to name and count pages. seedPackets
 * creates packets in the service before login, and openList opens the screen, picks a tab and
 * waits for the rows. The tests cover empty and failed loads, replies that land after a tab
 * switch, each row's status text, colour and button, opening details, and the send-more picker.
 */
#include "redpacket/PacketLists.h"

#include "core/shell/ZAVTheme.h"
#include "platform/uikit/UIButton.h"
#include "redpacket/DataGiftViewController.h"
#include "redpacket/SendRPListAllViewController.h"
#include "tests/redpacket/PacketScreenTest.h"
#include "tests/support/PagingRaces.h"

#include <gtest/gtest.h>

#include <functional>

namespace kovaline {
namespace {

// The received and sent lists of the red-packet screen, opened from the home screen.
class PacketListsTest : public PagingRaces<PacketScreenTest> {
protected:
    std::string endpoint() const override { return "get_redpaper_records"; }
    // The label a received page carries in the asked() log, as "received 2/10" for page 2; only
    // the received list is named here.
    std::string page(int number) const override { return "received " + std::to_string(number) + "/10"; }
    std::vector<std::string> asked() const override { return PacketScreenTest::asked(); }

    // Packets of 1 MB to n MB, the largest made last and listed first.
    void seedPackets(int received, int sent)
    {
        for (int n = 1; n <= received; ++n)
            makePacket(kFriend, n * kMB, 1);
        for (int n = 1; n <= sent; ++n)
            makePacket(kPhone, n * kMB, 1);
    }

    void openList(long tab, long rowsExpected)
    {
        openGifts();
        tapSegment("scType", tab);
        ASSERT_TRUE(waitForRows(rowsExpected));
    }

    // Reads the received data only and turns bytes into whole megabytes by integer division.
    std::vector<long long> listedMegabytes() const override
    {
        std::vector<long long> megabytes;
        for (const auto& packet : visible<DataGiftViewController>()->lists()->getData())
            megabytes.push_back(static_cast<long long>(packet->totalFlow()) / kMB);
        return megabytes;
    }

    UIColor statusColour(long row) const
    {
        auto cell = table()->cellForRowAtIndexPath({ 0, row });
        // Assumes the view under the status tag is a label.
        return std::dynamic_pointer_cast<UILabel>(cell->viewWithTag(PacketLists::kStatusTag))->textColor();
    }
};

TEST_F(PacketListsTest, EachListPagesByTenAndKeepsItsPagesAcrossTabs)
{
    // 25 received pages as 10, 10, 5; 10 sent needs an empty second page before the list knows it
    // has ended.
    seedPackets(25, 10);
    logIn();
    openList(PacketLists::kReceivedTab, 10);
    EXPECT_TRUE(hasFooter());
    EXPECT_EQ(cellText(0, PacketLists::kNameTag), std::string(kFriendName) + "的红包");
    EXPECT_EQ(cellText(0, PacketLists::kAmountTag), "25MB");
    EXPECT_FALSE(cellText(0, PacketLists::kTimeTag).empty());

    // Each step gives a name, an action, the rows expected after it, whether the load-more footer
    // shows, and the full log of pages asked so far. Switching tabs never re-asks a list that
    // already has pages, and a pull down starts again from page 1.
    PagedTable::Step steps[] = {
        { "load more", [&] { loadMore(); }, 20, true, { "received 1/10", "received 2/10" } },
        { "the page of five ends the list", [&] { loadMore(); }, 25, false, { "received 1/10", "received 2/10", "received 3/10" } },
        { "the sent list loads on its tab", [&] { tapSegment("scType", PacketLists::kSentTab); }, 10, true,
            { "received 1/10", "received 2/10", "received 3/10", "sent 1/10" } },
        { "exactly ten: an empty second page", [&] { loadMore(); }, 10, false,
            { "received 1/10", "received 2/10", "received 3/10", "sent 1/10", "sent 2/10" } },
        { "back to received as it was left", [&] { tapSegment("scType", PacketLists::kReceivedTab); }, 25, false,
            { "received 1/10", "received 2/10", "received 3/10", "sent 1/10", "sent 2/10" } },
        { "pull down starts received again", [&] { pullDown(); }, 10, true,
            { "received 1/10", "received 2/10", "received 3/10", "sent 1/10", "sent 2/10", "received 1/10" } },
        { "and pages on from there", [&] { loadMore(); }, 20, true,
            { "received 1/10", "received 2/10", "received 3/10", "sent 1/10", "sent 2/10", "received 1/10", "received 2/10" } },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        ASSERT_TRUE(waitForRows(step.rows));
        EXPECT_EQ(hasFooter(), step.footer);
        EXPECT_EQ(overlay(), "");
        EXPECT_EQ(asked(), step.asked);
    }
    // The form tab hides the table and asks nothing, so the log stays at 7 requests.
    tapSegment("scType", PacketLists::kFormTab);
    EXPECT_FALSE(shows("tableView"));
    EXPECT_EQ(asked().size(), 7u);
}

TEST_F(PacketListsTest, EmptyListsAndFailuresShowTheirOverlays)
{
    seedPackets(3, 0);
    logIn();
    openGifts();
    tapSegment("scType", PacketLists::kSentTab);
    // An empty sent list shows its own overlay, not the network one.
    ASSERT_TRUE(waitFor([&] { return overlay() == "img_no_send_rp"; }));
    ASSERT_TRUE(waitForRows(0));
    EXPECT_FALSE(hasFooter());
    // Tapping the table while the empty overlay shows must not start a request.
    ASSERT_FALSE(screen_.tap("tableView")) << "the empty overlay retries nothing";

    // A failed refresh: the message over the tabs, the network overlay, the list ended.
    service_.scriptNext("get_redpaper_records", ScriptedReply::withStatus(201, "失败"));
    // A status of 201 counts as a failure: its message is shown, no rows appear and the list is
    // marked ended.
    EXPECT_EQ(shortMessageAfter([&] { tapSegment("scType", PacketLists::kReceivedTab); }), "失败");
    ASSERT_TRUE(waitForRows(0));
    EXPECT_EQ(overlay(), "img_network_issue");
    EXPECT_FALSE(hasFooter());

    // The form and back: an empty list loads again when its tab shows.
    auto before = requestCount("get_redpaper_records");
    tapSegment("scType", PacketLists::kFormTab);
    // The form tab asks nothing, and the empty received list loads again only when its tab
    // returns.
    EXPECT_EQ(requestCount("get_redpaper_records"), before);
    service_.scriptNext("get_redpaper_records", ScriptedReply::droppedConnection());
    EXPECT_NE(shortMessageAfter([&] { tapSegment("scType", PacketLists::kReceivedTab); }), "none");
    ASSERT_TRUE(waitForRows(0));
    EXPECT_EQ(overlay(), "img_network_issue");

    // A tap on the network overlay loads the list.
    ASSERT_TRUE(screen_.tap("tableView"));
    ASSERT_TRUE(waitForRows(3));
    EXPECT_EQ(overlay(), "");

    // A failed next page keeps the rows and ends the list, without an overlay.
    seedPackets(10, 0);
    pullDown();
    ASSERT_TRUE(waitForRows(10));
    service_.scriptNext("get_redpaper_records", ScriptedReply::withStatus(201, "失败"));
    EXPECT_EQ(shortMessageAfter([&] { loadMore(); }), "失败");
    ASSERT_TRUE(waitForRows(10));
    EXPECT_FALSE(hasFooter());
    EXPECT_EQ(overlay(), "");
}

TEST_F(PacketListsTest, AReplyThatLandsAfterATabSwitchGoesToItsOwnList)
{
    seedPackets(12, 2);
    logIn();
    openGifts();
    // Holds the first received reply for half a second, so it lands after the switch to sent.
    service_.scriptNext("get_redpaper_records", ScriptedReply::afterDelay(0.5));
    tapSegment("scType", PacketLists::kReceivedTab);
    tapSegment("scType", PacketLists::kSentTab);
    auto lists = visible<DataGiftViewController>()->lists();
    // The late reply must fill the received data and leave the sent data to its own request.
    ASSERT_TRUE(waitFor([&] { return lists->getData().size() == 10 && lists->sendData().size() == 2; }));
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(cellText(0, PacketLists::kNameTag), std::string(kUserName) + "的红包");
    EXPECT_FALSE(hasFooter());
    EXPECT_EQ(overlay(), "");

    // Received shows its first page as it came, and pages on from there.
    auto before = requestCount("get_redpaper_records");
    tapSegment("scType", PacketLists::kReceivedTab);
    // The held first page counts as loaded, so going back asks nothing more.
    EXPECT_EQ(requestCount("get_redpaper_records"), before);
    ASSERT_TRUE(waitForRows(10));
    EXPECT_TRUE(hasFooter());
    loadMore();
    ASSERT_TRUE(waitForRows(12));
    // Paging goes on from page 2, not from page 1 again.
    EXPECT_EQ(asked().back(), "received 2/10");
}

TEST_F(PacketListsTest, LoadMoreWhileTheFirstPageIsUnansweredAsksNothing)
{
    seedPackets(12, 0);
    logIn();
    openGifts();
    service_.scriptNext("get_redpaper_records", ScriptedReply::afterDelay(0.3));
    tapSegment("scType", PacketLists::kReceivedTab);
    // The shared race check runs while the delayed first page is still unanswered.
    expectLoadMoreWaitsForTheFirstPage();
}

TEST_F(PacketListsTest, APageAskedBeforeARefreshIsDropped)
{
    seedPackets(12, 0);
    logIn();
    openList(PacketLists::kReceivedTab, 10);
    // The shared race check runs on a list already showing its first page.
    expectAPageAskedBeforeARefreshDropped();
}

TEST_F(PacketListsTest, RowsShowThePacketsStatus)
{
    auto blue = ZAVTheme::sharedTheme()->ZAVBlue();
    auto black = UIColor::blackColor();
    // Received, oldest first: grabbed by the user, taken by others, expired, open.
    auto grabbed = makePacket(kFriend, 1 * kMB, 2);
    // A 512-byte share is enough to mark the packet as grabbed by the user; the amount is not
    // shown in the row.
    addGrab(grabbed, kPhone, 512);
    auto taken = makePacket(kFriend, 1 * kMB, 1);
    addGrab(taken, kOther, 1 * kMB);
    expire(makePacket(kFriend, 1 * kMB, 2));
    makePacket(kFriend, 1 * kMB, 2);
    // Sent, oldest first: all taken, expired, 3 of 5 taken.
    auto allTaken = makePacket(kPhone, 2 * kMB, 1);
    addGrab(allTaken, kFriend, 2 * kMB);
    expire(makePacket(kPhone, 2 * kMB, 2));
    auto open = makePacket(kPhone, 5 * kMB, 5);
    // Three grabs of 1 MB each leave a 5-share packet taken 3 of 5 and still open.
    for (auto phone : { kFriend, kOther, "13300000004" })
        addGrab(open, phone, 1 * kMB);
    logIn();
    openList(PacketLists::kReceivedTab, 4);
    struct Row {
        const char* status;
        UIColor colour;
        bool button;
    };
    auto expectRows = [&](const std::vector<Row>& expected) {
        for (size_t row = 0; row < expected.size(); ++row) {
            SCOPED_TRACE(row);
            long r = static_cast<long>(row);
            EXPECT_EQ(cellText(r, PacketLists::kStatusTag), expected[row].status);
            EXPECT_EQ(statusColour(r), expected[row].colour);
            EXPECT_EQ(cellShows(r, PacketLists::kSendMoreTag), expected[row].button);
        }
    };
    // Open and expired rows show blue, and both taken rows show the same text in black. No
    // received row has a send-more button.
    expectRows({ { "立即领取", blue, false }, { "红包已过期", blue, false }, { "已领取", black, false }, { "已领取", black, false } });
    tapSegment("scType", PacketLists::kSentTab);
    ASSERT_TRUE(waitForRows(3));
    // On the sent tab the status is the taken count over the shares. Only the open, partly taken
    // packet offers sending to more; the expired and the fully taken ones do not.
    expectRows({ { "3/5个", blue, true }, { "0/2个", blue, false }, { "1/1个", blue, false } });
}

TEST_F(PacketListsTest, RowsOpenTheirPacketsDetails)
{
    auto received = makePacket(kFriend, 10 * kMB, 5);
    addGrab(received, kPhone, 3 * kMB);
    auto sent = makePacket(kPhone, 4 * kMB, 2);
    addGrab(sent, kFriend, 1 * kMB);
    logIn();
    openList(PacketLists::kReceivedTab, 1);
    ASSERT_TRUE(screen_.tap("row:0.0"));
    runFor(1);
    ASSERT_EQ(visibleScene(), "RecGiftInfoViewController");
    // The detail holds the tapped packet, matched by its id.
    EXPECT_EQ(visible<RecGiftInfoViewController>()->redPaper()->lid(), received);
    waitForGrabs();
    EXPECT_EQ(richText("rtRecData"), "我收到3MB");

    popVisible();
    tapSegment("scType", PacketLists::kSentTab);
    ASSERT_TRUE(waitForRows(1));
    ASSERT_TRUE(screen_.tap("row:0.0"));
    runFor(1);
    ASSERT_EQ(visibleScene(), "SendGiftInfoViewController");
    EXPECT_EQ(visible<SendGiftInfoViewController>()->redPaper()->lid(), sent);
    waitForGrabs();
    // The sent detail joins the share count, 1 of 2, with the amount, 1 MB of 4 MB.
    EXPECT_EQ(richText("rtGiftStatus"), "已领取1/2个，共1MB/4MB");
}

TEST_F(PacketListsTest, SendToMoreOpensThePickerInTheModeOfThePacketsShares)
{
    struct Case {
        const char* name;
        int shares;
        int taken;
        bool fullLogin;
        const char* scene;
        // single follows the packet's total shares, not the shares left: 2 shares with 1 taken
        // still opens several-friend mode.
        bool single;
    } cases[] = {
        { "one share: one friend", 1, 0, true, "SendRPListAllViewController", true },
        { "several shares: several friends", 5, 0, true, "SendRPListAllViewController", false },
        { "one of two shares left: still several friends", 2, 1, true, "SendRPListAllViewController", false },
        { "after a login by SMS random password", 5, 0, false, "LoginViewController", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto id = makePacket(kPhone, 10 * kMB, c.shares);
        for (int grab = 0; grab < c.taken; ++grab)
            addGrab(id, kOther, 1 * kMB);
        if (c.fullLogin)
            logIn();
        else
            logInWithRandomPassword();
        openGifts();
        tapSegment("scType", PacketLists::kSentTab);
        ASSERT_TRUE(waitFor([&] { return rows() > 0 && !isLoading(); }));
        // After a random-password login, the button asks for a password login and goes to the
        // login scene instead of the picker.
        tapInRow(0, PacketLists::kSendMoreTag);
        if (!c.fullLogin) {
            EXPECT_EQ(dismissAlert(), "请使用用户密码重新登录");
            EXPECT_EQ(visibleScene(), c.scene);
            closePresented();
        } else {
            ASSERT_EQ(visibleScene(), c.scene);
            auto picker = visible<SendRPListAllViewController>();
            EXPECT_EQ(picker->singleMode(), c.single);
            ASSERT_TRUE(picker->rpInfo());
            EXPECT_EQ(picker->rpInfo()->rpId(), id);
            // count is the total number of shares as a string, whatever has been taken.
            EXPECT_EQ(picker->rpInfo()->count(), std::to_string(c.shares));
            EXPECT_EQ(picker->rpInfo()->size(), 10 * kMB);
        }
        // Each case makes a new packet and logs in again, so the session and presented screens are
        // reset first.
        ZAVPageFlow::sharedPageflow()->logoutFlow();
        closePresented();
    }
}

}
}
