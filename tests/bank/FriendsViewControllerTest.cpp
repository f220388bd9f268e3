#include "bank/FriendsViewController.h"

#include "bank/SendToViewController.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "tests/bank/BankScreenTest.h"
#include "tests/support/ContactsFile.h"
#include "tests/support/TableRows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kovaline {
namespace {

constexpr long kFriendsAction = 3;

// The friends screen opened from the home screen's carousel by a logged-in user, with the
// address book of the device in the contacts file and the stand-in service telling which
// contacts are registered.
class FriendsViewControllerTest : public BankScreenTest {
protected:
    using Contact = ContactsFile::Contact;

    // Ten contacts of the operator; the four first are registered users of the service.
    std::vector<Contact> tenContacts()
    {
        std::vector<Contact> contacts = { { "张伟", "133 0000 1001" }, { "Lily", "133-0000-1002" }, { "王芳", "13300001003" },
            { "bob", "13300001004" }, { "李娜", "13300001005" }, { "刘洋", "13300001006" }, { "Anna", "13300001007" },
            { "陈静", "13300001008" }, { "杨磊", "13300001009" }, { "赵敏", "13300001010" } };
        for (size_t index = 0; index < 4; ++index)
            addSubscriber("1330000100" + std::to_string(index + 1), kPassword);
        return contacts;
    }

    // A login with the user password, which the friends action asks for.
    void logInFully()
    {
        ZAVContext::sharedContext()->setHasLogin(true);
        logIn();
    }

    // Taps the friends action in the carousel of the home tab's root, as the finger does.
    void tapFriendsAction()
    {
        auto tabs = ZAVPageFlow::sharedPageflow()->tabController();
        tabs->getNavigationControllerByIndex(0)->popToRootViewControllerAnimated(false);
        runFor(1);
        centreAction(kFriendsAction);
        ASSERT_TRUE(screen_.tap("crlActions"));
    }

    // Opens the screen and waits until its lists are built and the loading view has gone, the
    // clock moving on while the service answers.
    void openFriends()
    {
        tapFriendsAction();
        for (int step = 0; step < 200 && !loadingHidden(); ++step) {
            runUntil([this] { return loadingHidden(); }, 0.05);
            runFor(0.1);
        }
        ASSERT_TRUE(loadingHidden()) << screen_.describe();
    }

    std::shared_ptr<FriendsViewController> friends() const { return visible<FriendsViewController>(); }
    // Whether the screen is up without its loading view in sight.
    bool loadingHidden() const { return friends() && !screen_.find<UIView>("viewLoading"); }
    std::string counter() const
    {
        auto counter = screen_.find<SURichTextView>("rtContact");
        return counter ? counter->text().value_or("") : std::string();
    }

    // A row as shown: its name, its number and its button's title.
    struct Row {
        std::string name;
        std::string phone;
        std::string button;
        bool operator==(const Row&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Row& row)
        {
            return out << row.name << " " << row.phone << " " << row.button;
        }
    };
    // The rows of the section, read down the table.
    std::vector<Row> rows(long section)
    {
        std::vector<Row> shown;
        TableRows::read(screen_, "tableView", [&](const NSIndexPath& indexPath, UITableViewCell& cell) {
            if (indexPath.section != section)
                return;
            auto text = [&](long tag) { return std::dynamic_pointer_cast<UILabel>(cell.viewWithTag(tag))->text().value_or(""); };
            auto button = std::dynamic_pointer_cast<UIButton>(cell.viewWithTag(FriendsViewController::kButtonTag));
            shown.push_back({ text(FriendsViewController::kNameTag), text(FriendsViewController::kPhoneTag),
                button->titleForState(UIControlStateNormal).value_or("") });
        });
        return shown;
    }
    // The header heights of both sections, as the table laid them out.
    std::pair<CGFloat, CGFloat> headerHeights() const
    {
        auto table = screen_.find<UITableView>("tableView");
        auto height = [&](long section) {
            auto header = table->headerViewForSection(section);
            return header ? header->frame().size.height : 0;
        };
        return { height(0), height(1) };
    }

    void tapRowButton(const std::string& row)
    {
        auto cell = screen_.find<UITableViewCell>("row:" + row);
        ASSERT_TRUE(cell);
        auto button = cell->viewWithTag(FriendsViewController::kButtonTag);
        CGRect frame = button->convertRectToView(button->bounds(), cell.get());
        ASSERT_TRUE(screen_.tap("row:" + row, CGPointMake(CGRectGetMidX(frame), CGRectGetMidY(frame))));
        runFor(1);
    }

    // The recipient line of the give-data form on top; empty when another screen is on top.
    std::string formRecipient() const
    {
        if (!visible<SendToViewController>())
            return {};
        auto line = screen_.find<SURichTextView>("rtSendTo");
        return line ? line->text().value_or("") : std::string();
    }

    static std::vector<Row> registeredRows()
    {
        return { { "张伟", "13300001001", "送流量" }, { "Lily", "13300001002", "送流量" }, { "王芳", "13300001003", "送流量" },
            { "bob", "13300001004", "送流量" } };
    }
    static std::vector<Row> otherRows()
    {
        return { { "李娜", "13300001005", "邀请" }, { "刘洋", "13300001006", "邀请" }, { "Anna", "13300001007", "邀请" },
            { "陈静", "13300001008", "邀请" }, { "杨磊", "13300001009", "邀请" }, { "赵敏", "13300001010", "邀请" } };
    }
};

TEST_F(FriendsViewControllerTest, FirstOpeningCountsUpWhileTheServiceAnswersThenSplitsRegisteredFriends)
{
    ContactsFile::write(tenContacts());
    logInFully();
    service_.scriptNext("get_user_list", ScriptedReply::afterDelay(3));
    tapFriendsAction();
    // Half the contacts once the upload starts, then one more every half second, short of the end.
    ASSERT_TRUE(waitFor([this] { return counter() == "5/10"; }));
    std::vector<std::string> seen { counter() };
    for (int tick = 0; tick < 5; ++tick) {
        runFor(0.5);
        seen.push_back(counter());
    }
    EXPECT_EQ(seen, (std::vector<std::string> { "5/10", "6/10", "7/10", "8/10", "9/10", "9/10" }));
    ASSERT_TRUE(waitFor([this] { return friends()->zavUsers().size() == 4; }));
    EXPECT_EQ(counter(), "10/10");
    EXPECT_EQ(screen_.find<UIProgressView>("pgrLoading")->progress(), 1.0F);
    runFor(0.8);
    EXPECT_FALSE(loadingHidden());
    runFor(0.3);
    EXPECT_TRUE(loadingHidden());
    EXPECT_EQ(rows(0), registeredRows());
    EXPECT_EQ(rows(1), otherRows());
    EXPECT_EQ(headerHeights(), (std::pair<CGFloat, CGFloat> { 30, 30 }));
}

TEST_F(FriendsViewControllerTest, AnEmptyAddressBookHidesBothHeaders)
{
    ContactsFile::write({});
    logInFully();
    openFriends();
    EXPECT_EQ(counter(), "");
    EXPECT_TRUE(rows(0).empty());
    EXPECT_TRUE(rows(1).empty());
    EXPECT_EQ(headerHeights(), (std::pair<CGFloat, CGFloat> { 0, 0 }));
}

// A row opens the give-data form at once; an invitation asks first, and only "继续" opens it.
TEST_F(FriendsViewControllerTest, RowsOpenTheFormAtOnceAndInvitationsAskFirst)
{
    struct Case {
        const char* name;
        const char* row;
        bool button;
        const char* question;
        long answer;
        const char* recipient;
    } cases[] = {
        { "registered friend's row", "0.1", false, "", -1, "你确定转赠给 Lily 13300001002" },
        { "registered friend's button", "0.1", true, "", -1, "你确定转赠给 Lily 13300001002" },
        { "other contact's row", "1.0", false, "", -1, "你确定转赠给 李娜 13300001005" },
        { "other contact's invitation, go on", "1.0", true, "是否邀请13300001005并赠送流量", 1, "你确定转赠给 李娜 13300001005" },
        { "other contact's invitation, cancelled", "1.0", true, "是否邀请13300001005并赠送流量", 0, "" },
    };
    ContactsFile::write(tenContacts());
    logInFully();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openFriends();
        if (c.button)
            tapRowButton(c.row);
        else
            ASSERT_TRUE(screen_.tap(std::string("row:") + c.row));
        runFor(1);
        if (*c.question) {
            ASSERT_TRUE(screen_.alert());
            EXPECT_EQ(screen_.alert()->title.value_or(""), c.question);
            EXPECT_EQ(screen_.alert()->buttons, (std::vector<std::string> { "取消", "继续" }));
            screen_.tapAlertButton(c.answer);
            runFor(1);
        }
        EXPECT_FALSE(screen_.alert());
        EXPECT_EQ(formRecipient(), c.recipient);
        EXPECT_EQ(visibleScene(), *c.recipient ? "SendToViewController" : "FriendsViewController");
    }
}

TEST_F(FriendsViewControllerTest, TheUsersOwnRowIsRefusedButItsButtonIsNot)
{
    auto contacts = tenContacts();
    contacts.push_back({ "我", kPhone });
    ContactsFile::write(contacts);
    logInFully();
    openFriends();
    ASSERT_EQ(rows(0).back(), (Row { "我", kPhone, "送流量" }));
    ASSERT_TRUE(screen_.tap("row:0.4"));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(screen_.alert()->title, "提示");
    EXPECT_EQ(dismissAlert(), "您不能给自己赠送流量或红包");
    EXPECT_EQ(visibleScene(), "FriendsViewController");
    tapRowButton("0.4");
    EXPECT_EQ(visibleScene(), "SendToViewController");
}

TEST_F(FriendsViewControllerTest, SearchMatchesNamesTheirPinyinAndNumbers)
{
    struct Case {
        const char* name;
        const char* typed;
        std::vector<Row> registered;
        std::vector<Row> others;
    } cases[] = {
        { "digits of a number", "1005", {}, { { "李娜", "13300001005", "邀请" } } },
        { "a Latin name in another case", "LILY", { { "Lily", "13300001002", "送流量" } }, {} },
        { "a Chinese name", "王", { { "王芳", "13300001003", "送流量" } }, {} },
        { "pinyin of a Chinese name", "zhao", {}, { { "赵敏", "13300001010", "邀请" } } },
        { "digits every number holds", "133000010", registeredRows(), otherRows() },
        { "nothing found", "9999", {}, {} },
        { "blank lists everything again", "", registeredRows(), otherRows() },
    };
    ContactsFile::write(tenContacts());
    logInFully();
    // The second opening shows the lists kept from the first.
    for (const char* opening : { "first opening", "opened again from the kept lists" }) {
        SCOPED_TRACE(opening);
        openFriends();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            screen_.clearText("sbUser");
            screen_.type("sbUser", c.typed);
            ASSERT_TRUE(screen_.pressReturn("sbUser"));
            EXPECT_EQ(rows(0), c.registered);
            EXPECT_EQ(rows(1), c.others);
            EXPECT_EQ(headerHeights(), (std::pair<CGFloat, CGFloat> { c.registered.empty() ? 0 : 30, c.others.empty() ? 0 : 30 }));
        }
    }
    EXPECT_EQ(requestCount("get_user_list"), 1u);
}

// A refused address book ends the screen when its alert is closed, and is asked again at the
// next opening instead of showing empty lists from the cache.
TEST_F(FriendsViewControllerTest, RefusedAccessIsAskedAgainAtTheNextOpening)
{
    ContactsFile::write(tenContacts(), "denied");
    logInFully();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        tapFriendsAction();
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(screen_.alert()->title.value_or(""), "");
        EXPECT_TRUE(rows(0).empty());
        EXPECT_TRUE(rows(1).empty());
        EXPECT_EQ(dismissAlert(), "请在 设置->隐私->通讯录 里面开放本应用的权限");
        runFor(1);
        EXPECT_EQ(visibleScene(), "HomeViewController");
    }
    EXPECT_EQ(requestCount("get_user_list"), 0u);

    ContactsFile::write(tenContacts());
    openFriends();
    EXPECT_FALSE(screen_.alert());
    EXPECT_EQ(rows(0), registeredRows());
}

// Without the service's answer every contact is listed for an invitation, and the next opening
// asks the service again.
TEST_F(FriendsViewControllerTest, AFailedAnswerListsEveryContactAndIsNotKept)
{
    ContactsFile::write(tenContacts());
    logInFully();
    service_.scriptNext("get_user_list", ScriptedReply::withHttpStatus(500));
    EXPECT_EQ(shortMessageAfter([this] { openFriends(); }), "提示：没有好友数据");
    EXPECT_TRUE(rows(0).empty());
    auto everyone = registeredRows();
    for (auto& row : everyone)
        row.button = "邀请";
    auto others = otherRows();
    everyone.insert(everyone.end(), others.begin(), others.end());
    EXPECT_EQ(rows(1), everyone);

    openFriends();
    EXPECT_EQ(requestCount("get_user_list"), 2u);
    EXPECT_EQ(rows(0), registeredRows());
}

// A later opening shows the kept lists at once, without the loading view, the address book or
// the service, until the cache is emptied.
TEST_F(FriendsViewControllerTest, ALaterOpeningShowsTheKeptListsAtOnce)
{
    ContactsFile::write(tenContacts());
    logInFully();
    openFriends();
    ContactsFile::write({ { "新朋友", "13300002001" } });
    tapFriendsAction();
    runFor(0.1);
    EXPECT_TRUE(loadingHidden());
    EXPECT_EQ(rows(0), registeredRows());
    EXPECT_EQ(rows(1), otherRows());
    EXPECT_EQ(requestCount("get_user_list"), 1u);
}

}
}
