#pragma once

#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVRedPaper.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/UITableView+ZAVTableViewCategory.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "redpacket/PacketLists.h"
#include "redpacket/RecGiftInfoViewController.h"
#include "redpacket/SendGiftInfoViewController.h"
#include "redpacket/ZAVRedService.h"
#include "service/lib/Ledger.h"
#include "tests/bank/HomeScreenTest.h"
#include "tests/support/PagedTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kovaline {

// Red packets between the user and a friend, kept by the stand-in service, and the screens that
// show them to the logged-in user.
class PacketScreenTest : public HomeScreenTest {
protected:
    static constexpr const char* kFriend = "18900000002";
    static constexpr const char* kFriendPassword = "Lina2026";
    static constexpr const char* kFriendName = "小林";
    static constexpr const char* kUserName = "阿青";
    static constexpr const char* kGreeting = "大家有网上!";
    static constexpr long long kMB = 1024;

    // A packet the sender made of `shares` shares adding up to `kb`, sent to the other one of
    // the user and the friend; its identifier.
    std::string makePacket(const std::string& sender, long long kb, int shares)
    {
        return service_.withState([&](ServiceState& state) {
            auto& packet = state.ledger().makePacket(sender, "bdll", kb, shares, kGreeting, 0);
            packet.recipients.push_back(sender == kPhone ? kFriend : kPhone);
            return packet.id;
        });
    }
    // A grab of the packet as the service records one, with the amount given.
    void addGrab(const std::string& id, const std::string& phone, long long kb, const std::string& thanks = "")
    {
        service_.withState([&](ServiceState& state) {
            state.ledger().packet(id)->grabs.push_back({ phone, kb, "2026-12-13 10:00:00", !thanks.empty(), thanks });
        });
    }
    void expire(const std::string& id)
    {
        service_.withState([&](ServiceState& state) { state.ledger().packet(id)->expired = true; });
    }

    // Opens the detail of the user's newest sent or received packet, which has the identifier,
    // from its list on the red-packet screen.
    void openDetail(bool sent, const std::string& id)
    {
        openGifts();
        tapSegment(sent ? PacketLists::kSentTab : PacketLists::kReceivedTab);
        ASSERT_TRUE(waitFor([&] { return rows() > 0 && !paged_.isLoading(); }));
        auto messages = shortMessages();
        ASSERT_TRUE(screen_.tap("row:0.0"));
        runFor(1);
        const char* scene = sent ? "SendGiftInfoViewController" : "RecGiftInfoViewController";
        ASSERT_EQ(visibleScene(), scene);
        auto received = visible<RecGiftInfoViewController>();
        auto packet = received ? received->redPaper() : visible<SendGiftInfoViewController>()->redPaper();
        ASSERT_EQ(packet->lid(), id);
        waitForGrabs(messages);
    }

    // Waits until the detail shows the grabs it asked for, or a new short message of a failure.
    void waitForGrabs(const std::vector<std::shared_ptr<ShortMessageView>>& before = {})
    {
        ASSERT_TRUE(waitFor([&] {
            auto counts = labelText("lblGiftStatus") + richText("rtGiftStatus");
            auto messages = shortMessages();
            bool failed = std::any_of(messages.begin(), messages.end(),
                [&](const auto& message) { return std::find(before.begin(), before.end(), message) == before.end(); });
            return counts.find("共0MB/") == std::string::npos || failed;
        }));
    }

    // The red-packet screen as the home screen's centred red-packet action opens it.
    void openGifts()
    {
        auto home = ZAVPageFlow::sharedPageflow()->tabController()->getNavigationControllerByIndex(0);
        home->popToRootViewControllerAnimated(false);
        ASSERT_TRUE(screen_.tap("tab:0"));
        runFor(1);
        ASSERT_TRUE(screen_.tap("crlActions"));
        runFor(1);
        ASSERT_EQ(visibleScene(), "DataGiftViewController");
    }

    // Taps a segment of the red-packet screen's three.
    void tapSegment(long index)
    {
        auto segments = screen_.find("scType");
        ASSERT_TRUE(segments);
        CGSize size = segments->bounds().size;
        ASSERT_TRUE(screen_.tap("scType", CGPointMake(size.width / 6 * static_cast<CGFloat>(1 + 2 * index), size.height / 2)));
        runUntilIdle();
    }

    // Waits until the table shows the rows and nothing is loading.
    bool waitForRows(long count)
    {
        return waitFor([&] { return paged_.rows() == count && !paged_.isLoading(); });
    }
    bool hasFooter() const { return paged_.hasFooter(); }
    void loadMore() { paged_.loadMore(); }
    void pullDown() { paged_.pullDown(); }

    // The image over the table; empty when none.
    std::string overlay() const
    {
        auto mask = ZAVTableViewCategory::maskImageView(*table());
        auto image = mask && mask->superview() ? mask->image() : nullptr;
        return image ? image->name().value_or("") : std::string();
    }

    // The list and page of each packet-records request, in order: "received 1/10".
    std::vector<std::string> asked() const
    {
        std::vector<std::string> pages;
        for (const auto& request : requestsTo("get_redpaper_records")) {
            auto list = request.field("oper_type") == "0" ? "sent " : "received ";
            pages.push_back(list + request.field("page_number") + "/" + request.field("page_count"));
        }
        return pages;
    }

    std::shared_ptr<UITableView> table() const { return paged_.table(); }
    long rows() const { return paged_.rows(); }
    // The text of the cell's label or rich text with the tag; "none" without one.
    std::string cellText(long row, long tag) const
    {
        auto cell = table()->cellForRowAtIndexPath({ 0, row });
        auto view = cell ? cell->viewWithTag(tag) : nullptr;
        if (auto label = std::dynamic_pointer_cast<UILabel>(view))
            return label->text().value_or("");
        if (auto rich = std::dynamic_pointer_cast<SUBaseTextRichView>(view))
            return rich->text().value_or("");
        return "none";
    }
    bool cellShows(long row, long tag) const
    {
        auto cell = table()->cellForRowAtIndexPath({ 0, row });
        auto view = cell ? cell->viewWithTag(tag) : nullptr;
        return view && !view->isHidden();
    }
    // The text of a rich-text view on screen; empty when none is in view.
    std::string richText(const std::string& identifier) const
    {
        auto rich = screen_.find<SUBaseTextRichView>(identifier);
        return rich ? rich->text().value_or("") : std::string();
    }

    PagedTable paged_ { screen_ };
};

}
