/*
 * Tests the recipient picker opened from the made-packet screen. Set-up writes an address book
 * with two registered friends and one stranger. Each test makes a three-share packet on the form
 * and opens the picker. The tests choose rows, invite the stranger through an alert, add a typed
 * number, and refuse a second person in single mode. They also edit the chosen list in its popup,
 * where cancel restores and confirm commits. Finally they check what a send does: the packet's
 * recipients in the service, the screen stack, recent users, and the retry after a failure or a
 * second tap.
 */
#include "redpacket/SendRPListAllViewController.h"

#include "core/api/ApiService.h"
#include "redpacket/SelectedUserViewController.h"
#include "redpacket/SendRedPaperResultViewController.h"
#include "redpacket/ZAVSendRedPaperViewController.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"
#include "tests/redpacket/PacketScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

class SendRPListAllViewControllerTest : public PacketScreenTest {
protected:
    // Registers the second friend and writes the contacts file before any test opens the picker.
    void SetUp() override
    {
        PacketScreenTest::SetUp();
        writeAddressBook();
    }

    // Runs until idle, so the selection and any alert the tap raises are in place before the test
    // reads them.
    void tapRow(const std::string& row)
    {
        ASSERT_TRUE(screen_.tap(row));
        runUntilIdle();
    }

    // The chosen-recipients popup, taken as the topmost popup on the visible controller's
    // navigation controller. It is null when there are no popups or the top one is another kind.
    std::shared_ptr<SelectedUserViewController> review() const
    {
        auto navigation = screen_.visibleController()->navigationController();
        auto popups = SUPopupViewController::popupViewControllers(*navigation);
        return popups.empty() ? nullptr : std::dynamic_pointer_cast<SelectedUserViewController>(popups.back());
    }
};

// A registered friend is chosen at once. The stranger raises an invite alert, where 取消 leaves the
// selection and 继续 adds the number. Tapping a chosen row takes it out, and the others keep their
// order. The title counts the chosen, as in 确定(2).
TEST_F(SendRPListAllViewControllerTest, ChoosesFriendsFromTheAddressBookAndSendsThePacketToThem)
{
    makePacketOnForm("3", "30");
    openPicker();
    auto button = screen_.find<UIButton>("btnSure");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(sureTitle(), "确定");
    EXPECT_FALSE(screen_.find("ulDetail")) << "the link shows with someone chosen";

    struct Step {
        const char* name;
        const char* row;
        const char* answer;
        std::vector<std::string> chosen;
        const char* title;
    } steps[] = {
        { "a registered friend", kFriendRow, nullptr, { kFriend }, "确定(1)" },
        { "a stranger declined", kStrangerRow, "取消", { kFriend }, "确定(1)" },
        { "the stranger invited", kStrangerRow, "继续", { kFriend, "13300000011" }, "确定(2)" },
        { "the friend taken out", kFriendRow, nullptr, { "13300000011" }, "确定(1)" },
        { "another friend", kOtherFriendRow, nullptr, { "13300000011", kOtherFriend }, "确定(2)" },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        tapRow(step.row);
        if (step.answer) {
            auto alert = screen_.alert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title, "是否邀请13300000011并赠送流量");
            ASSERT_TRUE(screen_.tapAlertButton(std::string(step.answer)));
            runUntilIdle();
        }
        EXPECT_EQ(chosen(*picker()), step.chosen);
        EXPECT_EQ(sureTitle(), step.title);
        // Every step ends with someone chosen, so the button stays enabled.
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(screen_.find<Carousel>("viewSelUsers")->numberOfItems(), static_cast<long>(step.chosen.size()));
        EXPECT_TRUE(screen_.find("ulDetail"));
    }
    // The table's selected rows follow the selection: the removed friend's row is no longer
    // selected.
    EXPECT_TRUE(rowSelected("赵钱 18100000005"));
    EXPECT_FALSE(rowSelected("小林 18900000002"));

    ASSERT_TRUE(screen_.tap("btnSure"));
    ASSERT_TRUE(waitFor([&] { return visible<SendRedPaperResultViewController>() != nullptr; }));
    runFor(1);
    // The service holds the recipients in selection order, so the invited stranger comes first.
    EXPECT_EQ(sentTo(), (std::vector<std::string> { "13300000011", kOtherFriend }));
    EXPECT_EQ(stackScenes(), (std::vector<std::string> { "HomeViewController", kGiftScene, "MadeRedPaperViewController",
                                 "SendRedPaperResultViewController" }));
    auto sent = visible<SendRedPaperResultViewController>();
    auto popups = SUPopupViewController::popupViewControllers(*sent->navigationController());
    EXPECT_TRUE(std::any_of(popups.begin(), popups.end(),
        [](const auto& popup) { return std::dynamic_pointer_cast<ZAVSendRedPaperViewController>(popup) != nullptr; }))
        << "the packet-sent screen plays the sending animation";
    std::vector<std::string> recent;
    for (const auto& user : ApiService::restoreUsers())
        recent.push_back(user->phonenumber().value_or(""));
    // Confirming stores the recipients among the recent users.
    EXPECT_NE(std::find(recent.begin(), recent.end(), kOtherFriend), recent.end());
}

// A typed number that no row lists offers btnSendNoUser. Tapping it chooses the number as a user
// whose name is the number itself, hence the row text, and clears the search bar.
TEST_F(SendRPListAllViewControllerTest, ATypedNumberIsListedUnderTheOtherSectionAndChosen)
{
    makePacketOnForm("3", "30");
    openPicker();
    tapRow(kFriendRow);
    ASSERT_TRUE(screen_.type("sbUser", "18100000009"));
    ASSERT_TRUE(screen_.pressReturn("sbUser"));
    ASSERT_TRUE(screen_.tap("btnSendNoUser"));
    ASSERT_TRUE(waitFor([&] { return chosen(*picker()).size() == 2; }));
    runFor(1);
    EXPECT_EQ(chosen(*picker()), (std::vector<std::string> { kFriend, "18100000009" }));
    EXPECT_EQ(sureTitle(), "确定(2)");
    EXPECT_EQ(screen_.find<UISearchBar>("sbUser")->text(), "");
    EXPECT_TRUE(rowSelected("18100000009 18100000009"));
    ASSERT_TRUE(screen_.type("sbUser", "18100000009"));
    ASSERT_TRUE(screen_.pressReturn("sbUser"));
    EXPECT_FALSE(screen_.find("btnSendNoUser")) << "the number is listed now";
}

// Single mode is set straight after the picker shows, before its contacts load. With one person
// chosen, both a second row and a typed number raise the one-person alert, and the selection keeps
// only the friend.
TEST_F(SendRPListAllViewControllerTest, OneShareGoesToOnePersonOnly)
{
    makePacketOnForm("3", "30");
    ASSERT_TRUE(screen_.tap("btnSend"));
    runUntilIdle();
    // The sent list's send-more button opens the picker so for a form set to one share.
    picker()->setSingleMode(true);
    ASSERT_TRUE(waitFor([&] { return !picker()->contacts().empty(); }));
    tapRow(kFriendRow);
    tapRow(kOtherFriendRow);
    auto alert = screen_.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, "该红包为单人红包只能赠与一人");
    ASSERT_TRUE(screen_.tapAlertButton(0));
    screen_.clearText("sbUser");
    ASSERT_TRUE(screen_.type("sbUser", "18100000009"));
    ASSERT_TRUE(screen_.pressReturn("sbUser"));
    ASSERT_TRUE(screen_.tap("btnSendNoUser"));
    ASSERT_TRUE(waitFor([&] { return static_cast<bool>(screen_.alert()); }));
    EXPECT_EQ(screen_.alert()->message, "该红包为单人红包只能赠与一人");
    ASSERT_TRUE(screen_.tapAlertButton(0));
    EXPECT_EQ(chosen(*picker()), (std::vector<std::string> { kFriend }));
}

// A reselected user goes to the end of the list. Select-all with everyone selected unselects all,
// and select-all again gives back the original order.
TEST_F(SendRPListAllViewControllerTest, TheChosenRecipientsPopupEditsTheSelectionAndCancelRestoresIt)
{
    makePacketOnForm("3", "30");
    openPicker();
    tapRow(kOtherFriendRow);
    tapRow(kFriendRow);
    const std::vector<std::string> before { kOtherFriend, kFriend };

    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> chosen;
    } steps[] = {
        { "unselect the first", [&] { ASSERT_TRUE(screen_.tap("row:0.0")); }, { kFriend } },
        { "select it again, it goes last", [&] { ASSERT_TRUE(screen_.tap("row:0.0")); }, { kFriend, kOtherFriend } },
        { "select all with all selected unselects all", [&] { ASSERT_TRUE(screen_.tap("ulSelectAll")); }, {} },
        { "select all again", [&] { ASSERT_TRUE(screen_.tap("ulSelectAll")); }, before },
        { "unselect the second", [&] { ASSERT_TRUE(screen_.tap("row:0.1")); }, { kOtherFriend } },
    };
    ASSERT_TRUE(screen_.tap("ulDetail"));
    runFor(1);
    ASSERT_TRUE(review());
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        runUntilIdle();
        std::vector<std::string> phones;
        for (const auto& user : *review()->selectedUsers())
            phones.push_back(user->phonenumber().value_or(""));
        EXPECT_EQ(phones, step.chosen);
    }
    // Closing the popup discards its edits, and the picker keeps the order it had before.
    ASSERT_TRUE(screen_.tap("btnClose"));
    runFor(1);
    EXPECT_FALSE(review());
    EXPECT_EQ(chosen(*picker()), before) << "cancel restores the selection in its order";
    EXPECT_EQ(sureTitle(), "确定(2)");

    ASSERT_TRUE(screen_.tap("ulDetail"));
    runFor(1);
    // Two select-alls bring back everyone, then row 1 (the friend) is unselected and confirm
    // commits that.
    ASSERT_TRUE(screen_.tap("ulSelectAll"));
    ASSERT_TRUE(screen_.tap("ulSelectAll"));
    ASSERT_TRUE(screen_.tap("row:0.1"));
    ASSERT_TRUE(screen_.tap("btnSure"));
    runFor(1);
    EXPECT_FALSE(review());
    EXPECT_EQ(chosen(*picker()), (std::vector<std::string> { kOtherFriend }));
    EXPECT_EQ(sureTitle(), "确定(1)");
    EXPECT_FALSE(rowSelected("小林 18900000002"));

    ASSERT_TRUE(screen_.tap("ulDetail"));
    runFor(1);
    // Unselecting the only chosen user and confirming leaves nobody, so the title loses its count
    // and the button disables.
    ASSERT_TRUE(screen_.tap("row:0.0"));
    ASSERT_TRUE(screen_.tap("btnSure"));
    runFor(1);
    EXPECT_EQ(sureTitle(), "确定");
    EXPECT_FALSE(screen_.find<UIButton>("btnSure")->isEnabled());
}

TEST_F(SendRPListAllViewControllerTest, AFailedSendKeepsTheSelection)
{
    makePacketOnForm("3", "30");
    openPicker();
    tapRow(kFriendRow);
    // A 299 status raises the send-error alert. The picker stays with its selection, and the
    // service records no recipients.
    service_.scriptNext("send_redpaper", ScriptedReply::withStatus(299, "系统繁忙"));
    ASSERT_TRUE(screen_.tap("btnSure"));
    ASSERT_TRUE(waitFor([&] { return static_cast<bool>(screen_.alert()); })) << screen_.describe();
    EXPECT_EQ(screen_.alert()->title, "发送红包错误");
    ASSERT_TRUE(screen_.tapAlertButton(0));
    EXPECT_TRUE(picker());
    EXPECT_EQ(chosen(*picker()), (std::vector<std::string> { kFriend }));
    EXPECT_TRUE(sentTo().empty());

    // The user confirms again, and this send goes.
    ASSERT_TRUE(screen_.tap("btnSure"));
    ASSERT_TRUE(waitFor([&] { return visible<SendRedPaperResultViewController>() != nullptr; }));
    // Two requests in total: the failed one and the retry.
    EXPECT_EQ(requestCount("send_redpaper"), 2u);
    EXPECT_EQ(sentTo(), (std::vector<std::string> { kFriend }));
}

TEST_F(SendRPListAllViewControllerTest, ASecondConfirmWhileTheSendIsUnansweredSendsNothing)
{
    makePacketOnForm("3", "30");
    openPicker();
    tapRow(kFriendRow);
    tapRow(kOtherFriendRow);
    // The reply is delayed, so the second tap arrives while the first send is unanswered. Only one
    // request goes out, and the stack holds a single result screen.
    service_.scriptNext("send_redpaper", ScriptedReply::afterDelay(0.3));
    ASSERT_TRUE(screen_.tap("btnSure"));
    runUntilIdle();
    ASSERT_TRUE(screen_.tap("btnSure"));
    ASSERT_TRUE(waitFor([&] { return visible<SendRedPaperResultViewController>() != nullptr; }));
    settle();
    runFor(1);
    EXPECT_EQ(requestCount("send_redpaper"), 1u);
    EXPECT_EQ(stackScenes(), (std::vector<std::string> { "HomeViewController", kGiftScene, "MadeRedPaperViewController",
                                 "SendRedPaperResultViewController" }));
}

}
}
