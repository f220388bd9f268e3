/*
 * Tests the detail screen of a packet the user sent. Each test seeds a packet from the user in the
 * service, adds grabs and opens it from the sent list. The checks cover the rich counts line and
 * its bold parts, the stamp shown once every share is taken, the luckiest marks and the grab rows.
 * Scripted replies check that the stamp follows the packet's counts when the grabs fail to load,
 * and that a longer listed set of grabs overrides those counts.
 */
#include "redpacket/SendGiftInfoViewController.h"

#include "core/api/ZAVApiUtil.h"
#include "shared_utils/ui/SURichTextView.h"
#include "tests/redpacket/PacketScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// The detail of a packet the user sent.
class SendGiftInfoViewControllerTest : public PacketScreenTest {
protected:
    // The runs drawn bold in the counts line: the taken fraction, then the total fraction.
    std::vector<std::string> boldParts() const { return screen_.find<SURichTextView>("rtGiftStatus")->boldTextArray(); }
    bool stampShown() const { return shows("imgStatus"); }
};

// "all taken, a tie" shows the stamp and marks both 2 MB rows. "nobody yet" loads an empty list,
// and its total reads 0KB.
TEST_F(SendGiftInfoViewControllerTest, CountsTotalsStampAndLuckiest)
{
    struct Grab {
        const char* phone;
        long long kb;
    };
    struct Case {
        const char* name;
        long long kb;
        int shares;
        std::vector<Grab> grabs;
        const char* counts;
        std::vector<std::string> bold;
        bool stamp;
        std::vector<bool> marks;
    } cases[] = {
        { "two of five", 10 * kMB, 5, { { kOther, 1 * kMB }, { kFriend, 3 * kMB } }, "已领取2/5个，共4MB/10MB", { "2/5", "4MB/10MB" },
            false, { false, true } },
        { "all taken, a tie", 4 * kMB, 2, { { kOther, 2 * kMB }, { kFriend, 2 * kMB } }, "已领取2/2个，共4MB/4MB", { "2/2", "4MB/4MB" },
            true, { true, true } },
        { "nobody yet", 4 * kMB, 2, {}, "已领取0/2个，共0KB/4MB", { "0/2", "0KB/4MB" }, false, {} },
    };
    logIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto id = makePacket(kPhone, c.kb, c.shares);
        for (const auto& grab : c.grabs)
            addGrab(id, grab.phone, grab.kb);
        openDetail(true, id);
        EXPECT_EQ(labelText("lblName"), kUserName);
        EXPECT_EQ(labelText("lblDesc"), kGreeting);
        EXPECT_FALSE(labelText("lblTime").empty());
        EXPECT_EQ(richText("rtGiftStatus"), c.counts);
        EXPECT_EQ(boldParts(), c.bold);
        EXPECT_EQ(stampShown(), c.stamp);
        ASSERT_EQ(rows(), static_cast<long>(c.grabs.size()));
        for (size_t row = 0; row < c.grabs.size(); ++row) {
            SCOPED_TRACE(row);
            long r = static_cast<long>(row);
            EXPECT_EQ(cellText(r, SendGiftInfoViewController::kPhoneTag), c.grabs[row].phone);
            EXPECT_EQ(cellText(r, SendGiftInfoViewController::kAmountTag),
                "收到" + ZAVApiUtil::getFlowStringWithKFlow(static_cast<double>(c.grabs[row].kb)));
            // The time that addGrab stores for every seeded grab.
            EXPECT_EQ(cellText(r, SendGiftInfoViewController::kTimeTag), "2026-12-13 10:00:00");
            EXPECT_EQ(cellShows(r, SendGiftInfoViewController::kLuckiestTag), c.marks[row]);
        }
        popVisible();
    }
}

// Both shares are taken in the service, so the stamp shows even though the grabs never load. Here
// the total reads 0MB, against the 0KB shown when an empty list did load.
TEST_F(SendGiftInfoViewControllerTest, TheStampShowsFromThePacketsCountsBeforeTheGrabs)
{
    logIn();
    auto id = makePacket(kPhone, 2 * kMB, 2);
    addGrab(id, kOther, 1 * kMB);
    addGrab(id, kFriend, 1 * kMB);
    service_.scriptNext("get_redpaper_detials", ScriptedReply::withStatus(201, "失败"));
    EXPECT_EQ(shortMessageAfter([&] { openDetail(true, id); }), "失败");
    EXPECT_EQ(richText("rtGiftStatus"), "已领取2/2个，共0MB/2MB");
    EXPECT_EQ(boldParts(), (std::vector<std::string> { "2/2", "0MB/2MB" }));
    EXPECT_TRUE(stampShown());
    EXPECT_EQ(rows(), 0);
}

// One grab is in the service but three are listed, so the count, total and stamp all follow the
// list: 3/3 and 3 MB.
TEST_F(SendGiftInfoViewControllerTest, MoreGrabsListedThanCountedDecideTheCountAndStamp)
{
    logIn();
    auto id = makePacket(kPhone, 3 * kMB, 3);
    addGrab(id, kOther, 1 * kMB);
    service_.scriptNext("get_redpaper_detials",
        ScriptedReply::withStatus(0, "查询成功", nlohmann::json::array({ listedGrab(kOther), listedGrab(kFriend), listedGrab("13300000004") })));
    openDetail(true, id);
    EXPECT_EQ(richText("rtGiftStatus"), "已领取3/3个，共3MB/3MB");
    EXPECT_EQ(boldParts(), (std::vector<std::string> { "3/3", "3MB/3MB" }));
    EXPECT_TRUE(stampShown());
    EXPECT_EQ(rows(), 3);
}

}
}
