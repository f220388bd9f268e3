#include "bank/SendListAllViewController.h"

#include "account/ReadableText.h"
#include "bank/BankNewViewController.h"
#include "core/api/ApiService.h"
#include "platform/addressbook/ABAddressBook.h"
#include "platform/uikit/UITableView.h"
#include "shared_utils/ui/SURichTextView.h"
#include "tests/bank/BankScreenTest.h"
#include "tests/bank/PickerListing.h"
#include "tests/support/ContactsFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kovaline {
namespace {

constexpr const char* kRegisteredFriend = "18900000002";
constexpr const char* kNewSubscriber = "18100000005";
constexpr const char* kStarSubscriber = "18100000006";

// The full recipient picker of a logged-in user whose address book holds a few dozen contacts:
// Chinese and Latin names, numbers written with spaces, dashes and country prefixes, some of them
// registered with the service, some of another operator.
class SendListAllViewControllerTest : public BankScreenTest {
protected:
    void SetUp() override
    {
        BankScreenTest::SetUp();
        addSubscriber(kNewSubscriber, "Pass2026");
        addSubscriber(kStarSubscriber, "Pass2026");
        std::vector<ContactsFile::Contact> people = { { "张三", "133 0000 0011" }, { "李四", "133-0000-0012" },
            { "王五", "+86 133 0000 0013" }, { "小林", "189 0000 0002" }, { "Anna Lee", "133 0000 0014" }, { "bob", "133 0000 0015" },
            { "007特工", "133 0000 0016" }, { "外地号", "139 0000 0017" }, { "赵钱", "181 0000 0005" }, { "*星", "181 0000 0006" } };
        for (int n = 20; n < 45; ++n)
            people.push_back({ "陈" + std::string(n % 2 ? "一" : "二") + std::to_string(n), "1330000" + std::to_string(1000 + n) });
        ContactsFile::write(people);
    }

    // Opens the bank tab and the full picker over it.
    void openPicker()
    {
        openBankTab();
        openFullPicker();
        runFor(1);
    }

    std::shared_ptr<SendListAllViewController> picker() const { return visible<SendListAllViewController>(); }

    std::vector<std::string> listed() { return PickerListing::read(screen_); }

    bool lists(const std::string& line)
    {
        auto all = listed();
        return std::find(all.begin(), all.end(), line) != all.end();
    }

    void search(const std::string& text)
    {
        screen_.clearText("sbUser");
        screen_.type("sbUser", text);
        ASSERT_TRUE(screen_.pressReturn("sbUser"));
        runUntilIdle();
    }
};

TEST_F(SendListAllViewControllerTest, LettersRecentRecipientsAndTheIndex)
{
    // A recipient of an earlier gift, who is also in the address book under another name; the
    // recent recipients are kept per user.
    logIn();
    ApiService::storeUser(registeredUser("小林同学", kRegisteredFriend));
    openPicker();
    auto keys = picker()->contactsKeys();
    ASSERT_EQ(keys.size(), 28u);
    EXPECT_EQ(keys[26], "*");
    EXPECT_EQ(keys[27], "#");
    EXPECT_NE(screen_.describe().find("index A B C D E F G H I J K L M N O P Q R S T U V W X Y Z * #"), std::string::npos);

    auto all = listed();
    auto at = [&](const std::string& line) { return std::find(all.begin(), all.end(), line) - all.begin(); };
    // Each name under its letter, the recent recipient once under "最近联系人" with its stored name;
    // a name that begins with the recent recipients' key is not one of them.
    struct Case {
        const char* line;
        const char* header;
    } cases[] = {
        { "Anna Lee 13300000014", "[A]" },
        { "bob 13300000015", "[B]" },
        { "李四 13300000012", "[L]" },
        { "张三 13300000011", "[Z]" },
        { "赵钱 18100000005", "[Z]" },
        { "小林同学 18900000002", "[最近联系人]" },
        { "007特工 13300000016", "[#]" },
        { "*星 18100000006", "[#]" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto line = at(c.line);
        ASSERT_LT(line, static_cast<long>(all.size()));
        auto header = std::find_if(all.rbegin() + static_cast<long>(all.size()) - line, all.rend(), [](const auto& text) { return text.front() == '['; });
        EXPECT_EQ(*header, c.header);
    }
    EXPECT_FALSE(lists("小林 18900000002"));
    // Numbers of another operator or with a country prefix are not the service's users.
    EXPECT_FALSE(lists("王五 8613300000013"));
    EXPECT_FALSE(lists("外地号 13900000017"));
    EXPECT_LT(at("张三 13300000011"), at("赵钱 18100000005")) << "sorted by pinyin within the letter";
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& line) { return line.rfind("陈", 0) == 0; }), 25);
}

TEST_F(SendListAllViewControllerTest, SearchFiltersByNamePinyinOrNumber)
{
    logIn();
    struct Case {
        const char* text;
        std::vector<std::string> rows;
        bool noMatchView;
    } cases[] = {
        { "zhang", { "[Z]", "张三 13300000011" }, false },
        { "ANNA", { "[A]", "Anna Lee 13300000014" }, false },
        { "0016", { "[#]", "007特工 13300000016" }, false },
        { "1770000000", {}, false },
        { "17700000000", {}, true },
    };
    // The second opening shows the sections kept from the first.
    for (const char* opening : { "first opening", "opened again from the kept sections" }) {
        SCOPED_TRACE(opening);
        if (picker()) {
            ASSERT_TRUE(screen_.tap("nav:back"));
            runFor(1);
        }
        openPicker();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            search(c.text);
            auto all = listed();
            // Within a case the rows listed contain what the table says.
            if (!c.rows.empty())
                EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + std::min(all.size(), c.rows.size())), c.rows);
            else
                EXPECT_TRUE(all.empty());
            EXPECT_EQ(screen_.find("viewNoUser") != nullptr, c.noMatchView);
        }
        search("");
        EXPECT_GT(listed().size(), 30u);
    }
}

// Own and unreadable numbers are refused before any request; the service checks the others.
TEST_F(SendListAllViewControllerTest, TypedNumberIsCheckedWithTheService)
{
    struct Case {
        const char* number;
        std::optional<ScriptedReply> reply;
        const char* alert;
        const char* scene;
        size_t requests;
    } cases[] = {
        { "13300000001", std::nullopt, "您不能给自己赠送流量或红包", "SendListAllViewController", 0 },
        { "1330000000\xff", std::nullopt, ReadableText::kUnreadableText, "SendListAllViewController", 0 },
        { "13300000077", ScriptedReply::withStatus(-266, "按时长"), "对方上网流量以时长计算，暂限制赠送给对方流量。", "SendListAllViewController", 1 },
        { "13900000077", std::nullopt, "该用户不是Tessaro用户", "SendListAllViewController", 1 },
        { "18100000099", std::nullopt, "", "SendToViewController", 1 },
    };
    logIn();
    openPicker();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        if (c.reply)
            service_.scriptNext("varify_phone_query", *c.reply);
        search(c.number);
        const auto asked = requestCount("varify_phone_query");
        ASSERT_TRUE(screen_.tap("btnSendNoUser"));
        if (*c.alert) {
            ASSERT_TRUE(waitForAlert());
            auto alert = screen_.alert();
            EXPECT_EQ(alert->message.value_or(alert->title.value_or("")), c.alert);
            screen_.tapAlertButton(0);
        } else {
            ASSERT_TRUE(waitFor([&] { return visibleScene() == c.scene; }));
        }
        runFor(1);
        EXPECT_EQ(visibleScene(), c.scene);
        EXPECT_EQ(requestCount("varify_phone_query"), asked + c.requests);
    }
    // The number joined the address book under its own number.
    std::ifstream contacts(ABAddressBook::contactsFilePath());
    std::string file((std::istreambuf_iterator<char>(contacts)), std::istreambuf_iterator<char>());
    EXPECT_NE(file.find("18100000099"), std::string::npos);
}

TEST_F(SendListAllViewControllerTest, ChoosingARecipientOpensTheGiveFormOrAsksFirst)
{
    logIn();
    openPicker();
    // A registered friend: the form at once.
    search("赵钱");
    ASSERT_TRUE(screen_.tap("row:赵钱 18100000005"));
    runFor(1);
    EXPECT_EQ(visibleScene(), "SendToViewController");
    popVisible();
    // Someone not registered: asked first, then the form.
    search("张三");
    ASSERT_TRUE(screen_.tap("row:张三 13300000011"));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(screen_.alert()->title, "是否邀请13300000011并赠送流量");
    screen_.tapAlertButton("继续");
    runFor(1);
    EXPECT_EQ(visibleScene(), "SendToViewController");
    popVisible();

    // A second opening takes the kept lists: no address book, no service.
    auto asked = requestCount("get_user_list");
    popVisible();
    ASSERT_TRUE(screen_.tap("btnSendData"));
    runFor(1);
    ASSERT_TRUE(picker());
    EXPECT_TRUE(lists("张三 13300000011"));
    EXPECT_EQ(requestCount("get_user_list"), asked);
}

}
}
