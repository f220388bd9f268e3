#pragma once

#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/UITableView+ZAVTableViewCategory.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "redpacket/DataGiftViewController.h"
#include "redpacket/MadeRedPaperViewController.h"
#include "redpacket/PacketLists.h"
#include "redpacket/RecGiftInfoViewController.h"
#include "redpacket/SendGiftInfoViewController.h"
#include "redpacket/SendRPListAllViewController.h"
#include "service/lib/Ledger.h"
#include "shared_utils/ui/SURichTextView.h"
#include "tests/support/ContactsFile.h"
#include "tests/support/ScreenTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kovaline {

// Red packets of a logged-in user: made on the red-packet screen the home carousel opens and
// sent from the made-packet screen, or made between the user and a friend in the stand-in
// service and shown in the lists and details.
class PacketScreenTest : public ScreenTest {
protected:
    static constexpr long kRedPacketAction = 2;
    static constexpr const char* kGiftScene = "DataGiftViewController";
    static constexpr const char* kFriend = "18900000002";
    static constexpr const char* kFriendPassword = "Lina2026";
    static constexpr const char* kFriendName = "小林";
    // A registered subscriber who is neither the user nor the friend.
    static constexpr const char* kOther = "13300000003";
    static constexpr const char* kUserName = "阿青";
    static constexpr const char* kGreeting = "大家有网上!";
    static constexpr long long kMB = 1024;
    // The address book's rows of the friend, of another registered friend and of a number of
    // the operator that nobody registered.
    static constexpr const char* kFriendRow = "row:小林 18900000002";
    static constexpr const char* kOtherFriend = "18100000005";
    static constexpr const char* kOtherFriendRow = "row:赵钱 18100000005";
    static constexpr const char* kStrangerRow = "row:张三 13300000011";

    // The red-packet screen as the home screen's red-packet action opens it, once the home
    // screen has had the replies it asked for as it showed.
    void openGifts()
    {
        ZAVPageFlow::sharedPageflow()->tabController()->getNavigationControllerByIndex(0)->popToRootViewControllerAnimated(false);
        ASSERT_TRUE(screen_.tap("tab:0"));
        runFor(1);
        settle();
        centreAction(kRedPacketAction);
        ASSERT_TRUE(screen_.tap("crlActions"));
        runFor(1);
        ASSERT_EQ(visibleScene(), kGiftScene);
    }
    // Sets the user's bank, loads it and opens the red-packet screen.
    void openGifts(std::vector<BankEntry> entries)
    {
        showBank(std::move(entries));
        // What the login screen marks after a login, which the carousel's action asks for.
        ZAVContext::sharedContext()->setHasLogin(true);
        openGifts();
    }

    std::shared_ptr<DataGiftViewController> gifts() const { return visible<DataGiftViewController>(); }

    // The form and its background shown, the list table hidden; false when any of them is
    // the other way round.
    bool formShown() const
    {
        const auto& outlets = gifts()->outlets();
        auto form = outlets.viewRedPaper.lock();
        auto background = outlets.imgRpBg.lock();
        auto table = outlets.tableView.lock();
        return !form->isHidden() && !background->isHidden() && table->isHidden();
    }

    // The list table shown, the form and its background hidden.
    bool tableShown() const
    {
        const auto& outlets = gifts()->outlets();
        return outlets.viewRedPaper.lock()->isHidden() && outlets.imgRpBg.lock()->isHidden() && !outlets.tableView.lock()->isHidden();
    }

    // An address book with the friend, another registered friend and a stranger.
    void writeAddressBook()
    {
        addSubscriber(kOtherFriend, "Pass2026");
        ContactsFile::write({ { "张三", "133 0000 0011" }, { "小林", "189 0000 0002" }, { "赵钱", "181 0000 0005" } });
    }

    // Makes a packet of several shares on the form and waits for the made-packet screen.
    void makePacketOnForm(const std::string& count, const std::string& amount)
    {
        openGifts({ entry("bdll", 1024000) });
        ASSERT_TRUE(screen_.tap("rbShares"));
        ASSERT_TRUE(screen_.type("lblRedPaperCount", count));
        ASSERT_TRUE(screen_.type("lblData", amount));
        ASSERT_TRUE(screen_.tap("btnMake"));
        runFor(1);
        confirmPassword(kTradePassword, "make_redpaper");
        ASSERT_TRUE(visible<MadeRedPaperViewController>());
    }

    // Taps the made-packet screen's send button and waits for the picker's lists.
    void openPicker()
    {
        ASSERT_TRUE(screen_.tap("btnSend"));
        ASSERT_TRUE(waitFor([&] { return picker() && !picker()->contacts().empty(); }));
        runFor(1);
    }

    std::shared_ptr<SendRPListAllViewController> picker() const { return visible<SendRPListAllViewController>(); }

    std::string sureTitle() const { return screen_.find<UIButton>("btnSure")->titleForState(UIControlStateNormal).value_or(""); }

    // The phone numbers the picker has chosen, in order.
    template <class Picker>
    static std::vector<std::string> chosen(const Picker& shown)
    {
        std::vector<std::string> phones;
        for (const auto& user : *shown.selection()->users())
            phones.push_back(user->phonenumber().value_or(""));
        return phones;
    }

    // The numbers the service holds the newest packet as sent to.
    std::vector<std::string> sentTo()
    {
        return service_.withState([](ServiceState& state) { return state.ledger().packets().back()->recipients; });
    }

    // Whether the table shows the row of the text ("name number") selected.
    bool rowSelected(const std::string& text) const
    {
        for (const auto& cell : table()->visibleCells()) {
            auto line = std::dynamic_pointer_cast<SURichTextView>(cell->viewWithTag(RecipientPicker::kNameTag));
            if (!line || line->text() != text)
                continue;
            auto indexPath = table()->indexPathForCell(*cell);
            auto selected = table()->indexPathsForSelectedRows();
            return indexPath && std::find(selected.begin(), selected.end(), *indexPath) != selected.end();
        }
        return false;
    }

    // A packet the sender made in the service of `shares` shares adding up to `kb`, sent to the
    // other one of the user and the friend; its identifier.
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
    // A grab as a scripted reply of the packet's grabs lists it: 1 MB, no thank-you.
    static nlohmann::json listedGrab(const char* phone)
    {
        return { { "phone", phone }, { "flowNum", kMB }, { "time", "2026-12-13 10:00:00" }, { "content", "" } };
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
        tapSegment("scType", sent ? PacketLists::kSentTab : PacketLists::kReceivedTab);
        ASSERT_TRUE(waitFor([&] { return rows() > 0 && !isLoading(); }));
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

    bool cellShows(long row, long tag) const
    {
        auto cell = table()->cellForRowAtIndexPath({ 0, row });
        auto view = cell ? cell->viewWithTag(tag) : nullptr;
        return view && !view->isHidden();
    }
};

}
