/*
 * Tests the screen shown after a packet is made, along with the screens reached from it: the share
 * link, the friend picker, the packet-sent result and the recent-contacts picker. Each test first
 * makes a packet on the form, and the newest packet in the ledger is taken as the one made.
 * sendToFriend sends to one friend and waits out the sending animation. openRecentPicker builds on
 * it, closing the result and pushing the recent picker by hand with the new packet's id. The last
 * test scripts a make reply without an id and shows that sending is then refused.
 */
#include "redpacket/MadeRedPaperViewController.h"

#include "core/session/ZAVPageFlow.h"
#include "platform/kits/SocialShareKit.h"
#include "redpacket/SendRPListViewController.h"
#include "redpacket/SendRedPaperResultViewController.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"
#include "tests/redpacket/PacketScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

class MadeRedPaperViewControllerTest : public PacketScreenTest {
protected:
    void SetUp() override
    {
        PacketScreenTest::SetUp();
        // The address book is written first so the pickers have the friends' rows to tap.
        writeAddressBook();
    }

    std::string newestPacket()
    {
        // The packet made last is the back of the ledger's list.
        return service_.withState([](ServiceState& state) { return state.ledger().packets().back()->id; });
    }

    void sendToFriend()
    {
        openPicker();
        ASSERT_TRUE(screen_.tap(kFriendRow));
        ASSERT_TRUE(screen_.tap("btnSure"));
        ASSERT_TRUE(waitFor([&] { return visible<SendRedPaperResultViewController>() != nullptr; }));
        // The sending animation plays over the screen and closes itself.
        runFor(8);
        ASSERT_TRUE(SUPopupViewController::popupViewControllers(*visible<SendRedPaperResultViewController>()->navigationController()).empty());
    }

    std::shared_ptr<SendRPListViewController> openRecentPicker();
};

TEST_F(MadeRedPaperViewControllerTest, SharingTheLinkLeavesForTheRedPacketScreenOnceShared)
{
    struct Case {
        const char* name;
        ShareState state;
        const char* alert;
        const char* sceneAfter;
    } cases[] = {
        { "cancelled", ShareState::Cancel, nullptr, "MadeRedPaperViewController" },
        { "failed", ShareState::Fail, "分享失败,错误码:-22003,错误描述:未安装微信", "MadeRedPaperViewController" },
        { "shared", ShareState::Success, "分享成功", kGiftScene },
    };
    makePacketOnForm("3", "30");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(screen_.tap("btnShow"));
        ASSERT_FALSE(SocialShareKit::sheets().empty());
        // The shared link carries the newest packet's id.
        EXPECT_NE(SocialShareKit::sheets().back().content.url.find("redpacketh5controller?open&packetId=" + newestPacket()),
            std::string::npos);
        // The same error is passed in every case, but only the failed case shows it.
        ASSERT_TRUE(SocialShareKit::answer(c.state, { -22003, "未安装微信" }));
        runFor(1);
        auto alert = screen_.alert();
        EXPECT_EQ(alert ? alert->message : std::nullopt, c.alert ? std::optional<std::string>(c.alert) : std::nullopt);
        if (alert) {
            ASSERT_TRUE(screen_.tapAlertButton(0));
        }
        runFor(1);
        EXPECT_EQ(visibleScene(), c.sceneAfter);
    }
}

TEST_F(MadeRedPaperViewControllerTest, ThePacketSentScreenSendsToMoreFriendsOrGoesBack)
{
    makePacketOnForm("3", "30");
    sendToFriend();
    EXPECT_EQ(visible<SendRedPaperResultViewController>()->rpInfo()->rpId(), newestPacket());

    ASSERT_TRUE(screen_.tap("btnContinue"));
    ASSERT_TRUE(waitFor([&] { return picker() && !picker()->contacts().empty(); }));
    // Continue opens the multi-picker for the same packet, not the single-choice one.
    EXPECT_FALSE(picker()->singleMode());
    EXPECT_EQ(picker()->rpInfo()->rpId(), newestPacket());
    ASSERT_TRUE(screen_.tap(kOtherFriendRow));
    ASSERT_TRUE(screen_.tap("btnSure"));
    ASSERT_TRUE(waitFor([&] { return sentTo().size() == 2 && visible<SendRedPaperResultViewController>() != nullptr; }));
    // The sending animation plays again over the packet-sent screen and closes itself.
    runFor(8);
    // Both recipients are recorded, the first friend before the second.
    EXPECT_EQ(sentTo(), (std::vector<std::string> { kFriend, kOtherFriend }));

    ASSERT_TRUE(screen_.tap("btnShow")) << screen_.describe();
    // The result screen shares a different link from the made screen's packet link.
    EXPECT_NE(SocialShareKit::sheets().back().content.url.find("app_flaunt.html"), std::string::npos);
    ASSERT_TRUE(screen_.tap("btnClose"));
    runFor(1);
    EXPECT_EQ(visibleScene(), kGiftScene);
}

// The recent-contacts picker, reached from a storyboard opener with the packet, after a packet
// went to the friend; none when it did not open.
std::shared_ptr<SendRPListViewController> MadeRedPaperViewControllerTest::openRecentPicker()
{
    makePacketOnForm("3", "30");
    sendToFriend();
    // A missing close button means the result screen did not show, and the picker is not opened.
    if (!screen_.tap("btnClose"))
        return nullptr;
    runFor(1);
    auto made = std::make_shared<RedPaperInfo>();
    made->setRpId(newestPacket());
    // No screen of the application opens the recent multi-picker (the send button opens the full one): pushed by hand.
    auto pageFlow = ZAVPageFlow::sharedPageflow();
    auto recent = std::dynamic_pointer_cast<SendRPListViewController>(pageFlow->pushViewControllerWithName(
        "SendRPListViewController", screen_.visibleController()->navigationController(), pageFlow->mainStoryboard(), true));
    if (recent)
        recent->setRpInfo(made);
    runFor(1);
    // Returns nullptr unless the pushed picker is the visible scene.
    return visibleScene() == "SendRPListViewController" ? recent : nullptr;
}

TEST_F(MadeRedPaperViewControllerTest, TheRecentContactsPickerSearchesAsTheTextChanges)
{
    auto recent = openRecentPicker();
    ASSERT_TRUE(recent);
    ASSERT_TRUE(screen_.find(kFriendRow));
    ASSERT_TRUE(screen_.type("sbUser", "赵"));
    runUntilIdle();
    // A search key finds the friend's row gone, so the list is filtered as the text changes.
    EXPECT_FALSE(screen_.find(kFriendRow)) << "searched without the search key";
    ASSERT_TRUE(screen_.clearText("sbUser"));
    runUntilIdle();
    EXPECT_TRUE(screen_.find(kFriendRow));
    // Clearing the search brings the row back and ends editing.
    EXPECT_FALSE(screen_.find<UITextField>("sbUser")->isEditing()) << "an emptied search gives up the keyboard";
}

TEST_F(MadeRedPaperViewControllerTest, TheRecentContactsPickerSendsToChosenRecentRecipients)
{
    auto recent = openRecentPicker();
    ASSERT_TRUE(recent);
    EXPECT_EQ(sureTitle(), "确定");
    ASSERT_TRUE(screen_.tap(kFriendRow));
    runUntilIdle();
    EXPECT_EQ(chosen(*recent), (std::vector<std::string> { kFriend }));
    // The sure button's title counts the chosen rows. Tapping the row again removes it and the
    // count goes with it.
    EXPECT_EQ(sureTitle(), "确定(1)");
    ASSERT_TRUE(screen_.tap(kFriendRow));
    runUntilIdle();
    EXPECT_EQ(sureTitle(), "确定");
    ASSERT_TRUE(screen_.tap("btnSure"));
    // Confirming with nobody chosen raises an alert instead of sending.
    EXPECT_EQ(screen_.alert()->message, "请至少选择一个好友");
    ASSERT_TRUE(screen_.tapAlertButton(0));
    ASSERT_TRUE(screen_.tap(kFriendRow));
    ASSERT_TRUE(screen_.tap("btnSure"));
    ASSERT_TRUE(waitFor([&] { return visible<SendRedPaperResultViewController>() != nullptr; }));
    EXPECT_EQ(stackScenes().back(), "SendRedPaperResultViewController");
}

TEST_F(MadeRedPaperViewControllerTest, ARecipientChosenByRowAndTypedAgainIsSentOnce)
{
    auto recent = openRecentPicker();
    ASSERT_TRUE(recent);
    ASSERT_TRUE(screen_.tap(kFriendRow));
    runUntilIdle();
    ASSERT_TRUE(screen_.type("sbUser", kFriend));
    runUntilIdle();
    auto checks = requestCount("varify_phone_query");
    ASSERT_TRUE(screen_.tap("btnSendNoUser"));
    // The typed number is checked with the service before it can be added.
    ASSERT_TRUE(waitFor([&] { return requestCount("varify_phone_query") > checks; }));
    settle();
    // The friend chosen by row and then typed appears once in the chosen list.
    EXPECT_EQ(chosen(*recent), (std::vector<std::string> { kFriend }));
    EXPECT_EQ(sureTitle(), "确定(1)");
    ASSERT_TRUE(screen_.tap("btnSure"));
    ASSERT_TRUE(waitFor([&] { return visible<SendRedPaperResultViewController>() != nullptr; }));
    // The send list holds a single entry for the friend.
    EXPECT_EQ(lastRequest("send_redpaper").field("list"), std::string("[\"") + kFriend + "&1\"]");
}

TEST_F(MadeRedPaperViewControllerTest, APacketWithoutAnIdentifierIsNotSent)
{
    makePacketOnForm("3", "30");
    // This reply carries a status and message but no packet id.
    service_.scriptNext("make_redpaper", ScriptedReply::withStatus(0, "红包已生成"));
    popVisible();
    ASSERT_TRUE(screen_.type("lblData", "10"));
    ASSERT_TRUE(screen_.tap("btnMake"));
    runFor(1);
    confirmPassword(kTradePassword, "make_redpaper");
    ASSERT_TRUE(visible<MadeRedPaperViewController>());
    // Without an id from the service, the made screen holds an empty id.
    EXPECT_EQ(visible<MadeRedPaperViewController>()->rpInfo()->rpId(), "");
    openPicker();
    ASSERT_TRUE(screen_.tap(kFriendRow));
    ASSERT_TRUE(screen_.tap("btnSure"));
    runFor(1);
    auto alert = screen_.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "发送红包错误");
    // Sending is refused with an alert, and no send_redpaper request goes out.
    EXPECT_EQ(requestCount("send_redpaper"), 0u);
}

}
}
