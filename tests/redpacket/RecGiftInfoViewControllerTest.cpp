/*
 * Tests the detail screen of a packet the friend sent to the user. Each test logs in, seeds a
 * packet in the service with the friend as sender (so it is addressed to the user), adds grabs and
 * sometimes expiry, then opens the newest row of the received list. Some tests first script the
 * next grabs reply to fail or to list more grabs than the service holds. The checks cover how the
 * counts, the user's share, the status line, the thank-you area and the table each come from the
 * packet's own counts and from the loaded grabs.
 */
#include "redpacket/RecGiftInfoViewController.h"

#include "core/api/ZAVApiUtil.h"
#include "resources/GiftInfoScenes.h"
#include "tests/redpacket/PacketScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// A third grabber's number, different from the user, the friend and kOther, so two other people
// can take shares.
constexpr const char* kThird = "13300000004";

// One grab to seed into the service. An empty thanks means the grab is not thanked, because
// addGrab marks it thanked only when the text is non-empty.
struct Grab {
    const char* phone;
    long long kb;
    const char* thanks = "";
};

// The detail of a packet the friend sent to the user.
class RecGiftInfoViewControllerTest : public PacketScreenTest {
protected:
    // Grabs are added in the order given, and the detail's rows are expected in that same order.
    // The identifier is what openDetail compares against the newest received packet, so call this
    // just before opening the detail.
    std::string friendsPacket(long long kb, int shares, const std::vector<Grab>& grabs, bool expired = false)
    {
        auto id = makePacket(kFriend, kb, shares);
        for (const auto& grab : grabs)
            addGrab(id, grab.phone, grab.kb, grab.thanks);
        if (expired)
            this->expire(id);
        return id;
    }

    // The area counts as open only with a positive height and the send button present; an area
    // collapsed to zero height reads as closed.
    bool thanksOpen() const
    {
        auto area = screen_.find("viewThanks");
        return area && area->frame().size.height > 0 && screen_.find("btnThank");
    }

    // The line of what the user received, read also while it is hidden.
    std::string receivedLine() const
    {
        auto line = findInTree(screen_.visibleController()->view(), "rtRecData");
        auto rich = std::dynamic_pointer_cast<SUBaseTextRichView>(line);
        // "none" tells a missing view apart from one whose text is empty.
        return rich ? rich->text().value_or("") : "none";
    }

    // Depth-first and pre-order, so the first match wins. A null view is returned as is.
    static std::shared_ptr<UIView> findInTree(const std::shared_ptr<UIView>& view, const std::string& identifier)
    {
        if (!view || view->accessibilityIdentifier() == identifier)
            return view;
        for (const auto& subview : view->subviews()) {
            if (auto found = findInTree(subview, identifier))
                return found;
        }
        return nullptr;
    }
};

// Worked case: 10 MB in 5 shares, with kOther taking 1 MB and the user 3 MB, gives 2/5 taken and 4
// MB of 10 MB, with the luckiest mark on the user's row only. In the tie case both 1 MB rows are
// marked.
TEST_F(RecGiftInfoViewControllerTest, ShowsTheGrabsTheUsersShareAndTheStatus)
{
    struct Case {
        const char* name;
        long long kb;
        int shares;
        std::vector<Grab> grabs;
        bool expired;
        const char* received;  // nullptr: the line stays hidden
        const char* status;    // nullptr: no status line
        // Whether the thank-you area is open. It is expected open whenever the user grabbed and
        // has not thanked, even after expiry.
        bool thanks;
        const char* counts;
        // The luckiest mark's visibility per row, index-aligned with grabs.
        std::vector<bool> marks;
    } cases[] = {
        { "grabbed earlier, not thanked", 10 * kMB, 5, { { kOther, 1 * kMB }, { kPhone, 3 * kMB } }, false, "我收到3MB", nullptr,
            true, "已领取2/5个，共4MB/10MB", { false, true } },
        { "grabbed and thanked", 10 * kMB, 5, { { kPhone, 2 * kMB, "谢谢" } }, false, "我收到2MB", nullptr, false,
            "已领取1/5个，共2MB/10MB", { true } },
        { "grabbed, then expired", 10 * kMB, 5, { { kPhone, 2 * kMB } }, true, "我收到2MB", nullptr, true,
            "已领取1/5个，共2MB/10MB", { true } },
        { "all taken by others, two tie", 2 * kMB, 2, { { kOther, 1 * kMB }, { kThird, 1 * kMB } }, false, nullptr,
            GiftInfoScenes::kStatusText, false, "已领取2/2个，共2MB/2MB", { true, true } },
        { "expired, not grabbed", 10 * kMB, 5, { { kOther, 4 * kMB } }, true, nullptr, "红包已过期失效！", false,
            "已领取1/5个，共4MB/10MB", { true } },
    };
    logIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto id = friendsPacket(c.kb, c.shares, c.grabs, c.expired);
        // Each case makes a new packet, which becomes the newest received one, so openDetail
        // reaches it.
        openDetail(false, id);
        EXPECT_EQ(labelText("lblName"), std::string(kFriendName) + "的红包");
        EXPECT_EQ(labelText("lblDesc"), kGreeting);
        EXPECT_EQ(labelText("lblGiftStatus"), c.counts);
        EXPECT_EQ(richText("rtRecData"), c.received ? c.received : "");
        EXPECT_EQ(labelText("lblRPStatus"), c.status ? c.status : "");
        EXPECT_EQ(thanksOpen(), c.thanks);
        ASSERT_EQ(rows(), static_cast<long>(c.grabs.size()));
        for (size_t row = 0; row < c.grabs.size(); ++row) {
            SCOPED_TRACE(row);
            long r = static_cast<long>(row);
            EXPECT_EQ(cellText(r, RecGiftInfoViewController::kPhoneTag), c.grabs[row].phone);
            // Uses the app's own KB formatter, so the expectation follows whatever unit it picks.
            EXPECT_EQ(cellText(r, RecGiftInfoViewController::kAmountTag), ZAVApiUtil::getFlowStringWithKFlow(static_cast<double>(c.grabs[row].kb)));
            EXPECT_EQ(cellText(r, RecGiftInfoViewController::kThanksTag), c.grabs[row].thanks);
            EXPECT_EQ(cellShows(r, RecGiftInfoViewController::kLuckiestTag), c.marks[row]);
        }
        // Closes the detail before the next case seeds another packet.
        popVisible();
    }
}

// With zero shares and no grabs, the user's share comes out as 0KB instead of failing. The counts
// read 0/0, and the status is the same text as for a packet taken by others.
TEST_F(RecGiftInfoViewControllerTest, APacketWithoutSharesDividesByNothing)
{
    logIn();
    auto id = friendsPacket(10 * kMB, 0, {});
    openDetail(false, id);
    EXPECT_EQ(receivedLine(), "我收到0KB");
    EXPECT_EQ(labelText("lblGiftStatus"), "已领取0/0个，共0KB/10MB");
    EXPECT_EQ(labelText("lblRPStatus"), GiftInfoScenes::kStatusText);
}

// The service counts two grabs, but the scripted reply lists three at 1 MB each. The listed grabs
// win, giving 3/3 and 3 MB, and the user's 1 MB comes from its listed grab.
TEST_F(RecGiftInfoViewControllerTest, MoreGrabsListedThanCountedDecideTheCount)
{
    logIn();
    auto id = friendsPacket(3 * kMB, 3, { { kOther, 1 * kMB }, { kPhone, 1 * kMB } });
    service_.scriptNext("get_redpaper_detials",
        ScriptedReply::withStatus(0, "查询成功", nlohmann::json::array({ listedGrab(kOther), listedGrab(kPhone), listedGrab(kThird) })));
    openDetail(false, id);
    EXPECT_EQ(labelText("lblGiftStatus"), "已领取3/3个，共3MB/3MB");
    EXPECT_EQ(richText("rtRecData"), "我收到1MB");
    EXPECT_EQ(rows(), 3);
}

// When loading the grabs fails, the count keeps the packet's own 1/5, but the total is 0MB because
// it is summed from grabs that never arrived. The received line stays hidden while holding 10 MB /
// 5 = 2 MB.
TEST_F(RecGiftInfoViewControllerTest, GrabsThatCannotBeLoadedLeaveTheFirstState)
{
    logIn();
    auto id = friendsPacket(10 * kMB, 5, { { kPhone, 2 * kMB } });
    service_.scriptNext("get_redpaper_detials", ScriptedReply::withStatus(201, "失败"));
    EXPECT_EQ(shortMessageAfter([&] { openDetail(false, id); }), "失败");
    EXPECT_EQ(labelText("lblGiftStatus"), "已领取1/5个，共0MB/10MB");
    EXPECT_FALSE(shows("rtRecData"));
    EXPECT_EQ(receivedLine(), "我收到2MB") << "the average share, never shown";
    EXPECT_FALSE(thanksOpen());
    EXPECT_EQ(rows(), 0);
}

// The user grabbed second, so the user's row is row 1 both here and on the friend's sent detail.
TEST_F(RecGiftInfoViewControllerTest, AThankYouChosenFromTheSheetReachesTheSender)
{
    logIn();
    auto id = friendsPacket(10 * kMB, 5, { { kOther, 1 * kMB }, { kPhone, 3 * kMB } });
    openDetail(false, id);
    ASSERT_TRUE(thanksOpen());
    EXPECT_EQ(screen_.find<UIButton>("btnThankContent")->titleForState(UIControlStateNormal), "土豪的流量用的爽！");

    ASSERT_TRUE(screen_.tap("btnThankContent"));
    auto sheet = screen_.alert();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->kind, AlertReading::Kind::ActionSheet);
    EXPECT_EQ(sheet->buttons,
        (std::vector<std::string> { "土豪的流量用的爽！", "今后上网靠你了！", "爱你么么哒！", "红包领的好，上网没烦恼~", "取消" }));
    // Four thank-you phrases, then cancel at index 4.
    EXPECT_EQ(sheet->cancelButtonIndex, 4);
    ASSERT_TRUE(screen_.tapAlertButton(std::string("爱你么么哒！")));
    runUntilIdle();
    EXPECT_EQ(screen_.find<UIButton>("btnThankContent")->titleForState(UIControlStateNormal), "爱你么么哒！");

    // A failure keeps the area open to send again.
    service_.scriptNext("acknowledge", ScriptedReply::withStatus(201, "失败"));
    EXPECT_EQ(shortMessageAfter([&] { ASSERT_TRUE(screen_.tap("btnThank")); }), "失败");
    EXPECT_TRUE(thanksOpen());

    ASSERT_TRUE(screen_.tap("btnThank"));
    ASSERT_TRUE(waitFor([&] { return !thanksOpen(); }));
    EXPECT_EQ(cellText(1, RecGiftInfoViewController::kThanksTag), "爱你么么哒！");
    // The acknowledgement carries the packet identifier as lucky_serial and the chosen phrase as
    // content.
    auto sent = lastRequest("acknowledge");
    EXPECT_EQ(sent.field("lucky_serial"), id);
    EXPECT_EQ(sent.field("content"), "爱你么么哒！");

    // The sender reads it on the packet's detail.
    popVisible();
    // Logging out presents a screen that closePresented dismisses, before logging in as the
    // friend.
    ZAVPageFlow::sharedPageflow()->logoutFlow();
    closePresented();
    logIn(kFriend, kFriendPassword);
    openDetail(true, id);
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(cellText(1, SendGiftInfoViewController::kPhoneTag), kPhone);
    EXPECT_EQ(cellText(1, SendGiftInfoViewController::kThanksTag), "爱你么么哒！");
    // Row 0 is kOther, who never thanked.
    EXPECT_EQ(cellText(0, SendGiftInfoViewController::kThanksTag), "");
}

}
}
