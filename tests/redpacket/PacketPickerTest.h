#pragma once

#include "core/api/ApiService.h"
#include "platform/addressbook/ABAddressBook.h"
#include "redpacket/MadeRedPaperViewController.h"
#include "redpacket/SendRPListAllViewController.h"
#include "shared_utils/ui/SURichTextView.h"
#include "tests/redpacket/GiftScreenTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace kovaline {

// A user with an address book who makes a red packet on the form and goes on from the
// made-packet screen.
class PacketPickerTest : public GiftScreenTest {
protected:
    static constexpr const char* kFriend = "18900000002";
    static constexpr const char* kFriendRow = "row:小林 18900000002";
    static constexpr const char* kOtherFriend = "18100000005";
    static constexpr const char* kOtherFriendRow = "row:赵钱 18100000005";
    // A number of the operator that nobody registered.
    static constexpr const char* kStrangerRow = "row:张三 13300000011";

    void SetUp() override
    {
        GiftScreenTest::SetUp();
        addSubscriber(kOtherFriend, "Pass2026");
        auto people = nlohmann::json::array();
        auto person = [&](const std::string& name, const std::string& phone) {
            people.push_back({ { "compositeName", name }, { "phones", { { { "label", "mobi" }, { "value", phone } } } } });
        };
        person("张三", "133 0000 0011");
        person("小林", "189 0000 0002");
        person("赵钱", "181 0000 0005");
        std::ofstream(ABAddressBook::contactsFilePath()) << nlohmann::json { { "authorization", "authorized" }, { "people", people } };
    }

    // Makes a packet of several shares on the form and waits for the made-packet screen.
    void makePacket(const std::string& count, const std::string& amount)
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
        auto table = screen_.find<UITableView>("tableView");
        for (const auto& cell : table->visibleCells()) {
            auto line = std::dynamic_pointer_cast<SURichTextView>(cell->viewWithTag(RecipientPicker::kNameTag));
            if (!line || line->text() != text)
                continue;
            auto indexPath = table->indexPathForCell(*cell);
            auto selected = table->indexPathsForSelectedRows();
            return indexPath && std::find(selected.begin(), selected.end(), *indexPath) != selected.end();
        }
        return false;
    }
};

}
