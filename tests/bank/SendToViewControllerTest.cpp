/*
 * Exercises the give-data form. The fixture writes the friend as a contact, and openForm seeds the
 * bank before reaching the form. It either goes through the give button and the full picker or,
 * for recipients no screen hands over, pushes the form after setUserName. Tests type an amount,
 * use the type and message sheets and confirm the trade password. They then compare the flow_give
 * request, the service ledger, the locally held bank, the stored recent users and the result
 * screen with what each recipient should get. Failure cases script the next flow_give reply and
 * check that nothing held locally moved.
 */
#include "bank/SendToViewController.h"

#include "bank/SendResultViewController.h"
#include "core/api/ApiService.h"
#include "core/model/ZAVFlowType.h"
#include "platform/kits/SocialShareKit.h"
#include "platform/uikit/UIStoryboard.h"
#include "tests/bank/BankScreenTest.h"
#include "tests/support/ContactsFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace kovaline {
namespace {

constexpr const char* kGiftFriendPhone = "18900000002";
constexpr const char* kFriendName = "小林";
// The contact is written as "189 0000 0002", but its picker row is found by the number without
// spaces.
constexpr const char* kFriendRow = "row:小林 18900000002";
constexpr const char* kBankScene = "BankNewViewController";
constexpr const char* kPickerScene = "SendListAllViewController";
constexpr const char* kFormScene = "SendToViewController";
constexpr const char* kResultScene = "SendResultViewController";

// The recipient as it reaches the form: the friend picked in the full picker, or a name and
// number handed over.
struct Recipient {
    // When set, the form is reached through the picker and the other fields are not used.
    bool picked = false;
    std::optional<std::string> name;
    std::optional<std::string> phone;
    bool isRegisterUser = false;
};

Recipient pickedFriend()
{
    // Fields in declaration order: picked, no name, no phone, not registered.
    return { true, std::nullopt, std::nullopt, false };
}

// The give-data form as the user reaches it: the bank summary's give button, then the friend's
// row in the full picker.
class SendToViewControllerTest : public BankScreenTest {
protected:
    void SetUp() override
    {
        BankScreenTest::SetUp();
        // Written before each test, so the full picker has the friend's row to tap.
        ContactsFile::write({ { kFriendName, "189 0000 0002" } });
    }

    void openForm(std::vector<BankEntry> entries, const Recipient& recipient = pickedFriend())
    {
        showBank(std::move(entries));
        if (recipient.picked) {
            openFullPicker();
            ASSERT_TRUE(screen_.tap(kFriendRow));
            runFor(1);
        } else {
            // No screen hands the form a name with the registered flag or a contact without a name: pushed by hand.
            auto form = std::dynamic_pointer_cast<SendToViewController>(
                UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(kFormScene));
            ASSERT_TRUE(form);
            form->setUserName(recipient.name, recipient.phone, recipient.isRegisterUser);
            // Pushed from the bank summary, so only the bank scene lies under the form, as
            // underForm expects.
            screen_.visibleController()->navigationController()->pushViewController(form, true);
            runFor(1);
        }
        // A failed assertion here ends only this helper; the calling test runs on and fails at its
        // own checks.
        ASSERT_EQ(visibleScene(), kFormScene);
    }

    // The scenes under the form the recipient came to: the bank summary, and the picker when
    // the friend was picked.
    static std::vector<std::string> underForm(const Recipient& recipient)
    {
        if (recipient.picked)
            return { kBankScene, kPickerScene };
        return { kBankScene };
    }

    void sendWith(const std::string& typed, const std::string& digits)
    {
        ASSERT_TRUE(screen_.type("tfDataSize", typed));
        ASSERT_TRUE(screen_.tap("btnSend"));
        runFor(1);
        // Enters the digits in the password popup that the send tap opened.
        confirmPassword(digits, "flow_give");
    }

    std::string title(const std::string& button) const
    {
        // A button without a normal title reads as empty.
        return screen_.find<UIButton>(button)->titleForState(UIControlStateNormal).value_or("");
    }

    long long serviceBank(const std::string& phone)
    {
        // The service's own ledger total, read apart from what the app holds, so a gift can be
        // checked on both sides.
        return service_.withState([&](ServiceState& state) { return state.ledger().bankTotal(phone, "bdll"); });
    }
};

TEST_F(SendToViewControllerTest, ShowsWhoGivesToWhomAndTheGiftablePartOfTheType)
{
    // The third argument false marks a part that cannot be given. Of the local type only 15360 KB
    // count, shown as 15MB, and the domestic entry leaves 0KB to give.
    openForm({ entry("bdll", 15360), entry("bdll", 5120, false), entry("gnll", 30720, false) });
    EXPECT_EQ(richText("rtSendTo"), "你确定转赠给 小林 18900000002");
    auto line = screen_.find<SURichTextView>("rtSendTo");
    EXPECT_EQ(line->boldTextArray(), (std::vector<std::string> { kFriendName, kGiftFriendPhone }));
    EXPECT_EQ(title("btnDataType"), "本地流量");
    EXPECT_EQ(labelText("lblDataLimit"), "共计可赠流量15MB");
    EXPECT_EQ(title("btnDesc"), "大家有网上!");

    ASSERT_TRUE(screen_.tap("btnDataType"));
    auto sheet = screen_.alert();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->buttons, (std::vector<std::string> { "本地流量", "国内流量", "取消" }));
    ASSERT_TRUE(screen_.tapAlertButton("国内流量"));
    runUntilIdle();
    EXPECT_EQ(title("btnDataType"), "国内流量");
    // After the switch, the limit is worked out for the domestic type, whose only entry cannot be
    // given.
    EXPECT_EQ(labelText("lblDataLimit"), "共计可赠流量0KB");

    ASSERT_TRUE(screen_.tap("btnDesc"));
    sheet = screen_.alert();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->buttons, (std::vector<std::string> { "大家有网上!", "只送给颜值最高的你!", "流量刷起来,别怕有我在!",
                                  "有钱任性,上网不愁", "取消" }));
    EXPECT_EQ(sheet->cancelButtonIndex, 4);
    ASSERT_TRUE(screen_.tapAlertButton("有钱任性,上网不愁"));
    runUntilIdle();
    EXPECT_EQ(title("btnDesc"), "有钱任性,上网不愁");
    // Cancelling the message sheet keeps the message chosen before.
    ASSERT_TRUE(screen_.tap("btnDesc"));
    ASSERT_TRUE(screen_.tapAlertButton("取消"));
    runUntilIdle();
    EXPECT_EQ(title("btnDesc"), "有钱任性,上网不愁");
}

TEST_F(SendToViewControllerTest, SendChecksTypeAmountLimitsInOrder)
{
    // Per case: the bank to open with, whether the text is pasted or typed, the text, what the
    // field then holds, and the expected alert title and message, with nullptr when every check
    // passes. The cases follow the order the form checks in: empty, type, zero, under ten, then
    // over the giftable part.
    struct Case {
        const char* name;
        std::vector<BankEntry> bank;
        bool paste;
        const char* typed;
        const char* field;
        std::optional<std::string> title;
        const char* alert;
    } cases[] = {
        { "nothing typed", { entry("bdll", 15360) }, false, "", "", "错误", "流量不能为空" },
        { "no type in the bank", {}, false, "12", "12", "", "请选择流量类型" },
        { "zero", { entry("bdll", 15360) }, false, "0", "0", "", "填入流量不正确" },
        { "below ten", { entry("bdll", 15360) }, false, "9", "9", "", "流量必须大于10MB" },
        { "ten", { entry("bdll", 15360) }, false, "10", "10", std::nullopt, nullptr },
        { "the whole giftable part", { entry("bdll", 15360) }, false, "15", "15", std::nullopt, nullptr },
        { "over the giftable part", { entry("bdll", 15360) }, false, "16", "16", "", "流量不足，最多只能送15MB" },
        { "a part not giftable", { entry("bdll", 1536), entry("bdll", 30720, false) }, false, "10", "10", "",
            "流量不足，最多只能送1.5MB" },
        { "a seventh typed digit is refused", { entry("bdll", 15360) }, false, "1234567", "123456", "", "流量不足，最多只能送15MB" },
        { "a paste past six", { entry("bdll", 15360) }, true, "1234567", "1234567", std::nullopt, "流量数额最长为6位" },
        { "a paste ending in a letter", { entry("bdll", 15360) }, true, "12a", "12", std::nullopt, nullptr },
        { "a paste with a letter inside", { entry("bdll", 15360) }, true, "1a2", "1a", "", "流量必须大于10MB" },
    };
    // Typing stops at six digits, so "1234567" stays "123456" and fails on the limit, while a
    // paste keeps all seven and gets the length alert. A pasted "12a" leaves "12" and passes;
    // "1a2" leaves "1a", which reads as 1 and is refused as under ten.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openForm(c.bank);
        if (c.paste) {
            ASSERT_TRUE(screen_.paste("tfDataSize", c.typed));
        } else {
            ASSERT_TRUE(screen_.type("tfDataSize", c.typed));
        }
        EXPECT_EQ(text("tfDataSize"), c.field);
        submitExpecting("btnSend", c.alert, c.title);
    }
    // No case confirms a password, so even those passing every check request no gift.
    EXPECT_EQ(requestCount("flow_give"), 0u);
}

TEST_F(SendToViewControllerTest, ARightPasswordGivesAndShowsTheResult)
{
    // flag is the request's expected flag, "1" only for a contact new to the service. line is the
    // result's recipient line. storedAsRecent holds only for the friend picked in the picker.
    struct Case {
        const char* name;
        Recipient recipient;
        const char* flag;
        const char* line;
        bool storedAsRecent;
    } cases[] = {
        { "a user of the service", pickedFriend(), "0", "小林(18900000002)", true },
        { "a registered contact", { false, "老林", kGiftFriendPhone, true }, "0", "老林(18900000002)", false },
        { "a contact new to the service", { false, std::nullopt, kGiftFriendPhone, false }, "1", "(18900000002)", false },
    };
    // Read once and raised by each case's gift, since gifts to the friend add up on the service
    // across cases.
    long long friendBank = serviceBank(kGiftFriendPhone);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openForm({ entry("bdll", 20480), entry("gnll", 10240) }, c.recipient);
        ASSERT_TRUE(screen_.tap("btnDesc"));
        ASSERT_TRUE(screen_.tapAlertButton("只送给颜值最高的你!"));
        runUntilIdle();
        // 111111 is expected to be refused: the popup stays with an error and the held local total
        // is unchanged.
        sendWith("15", "111111");
        ASSERT_TRUE(popup()) << "a wrong password keeps the popup";
        EXPECT_NE(labelText("lblError"), "");
        EXPECT_EQ(heldTotal(ZAVFlowType::bdll()), 20480);

        auto recentBefore = ApiService::restoreUsers().size();
        // Counted just before the right password, so the size check below sees only what this gift
        // stored.
        confirmPassword(kTradePassword, "flow_give");
        EXPECT_FALSE(popup());
        EXPECT_EQ(ZAVContext::sharedContext()->tpwdErrorTimes(), 0);
        auto request = lastRequest("flow_give");
        EXPECT_EQ(request.field("recipient_phone"), kGiftFriendPhone);
        // 15 typed means 15 MB, sent in KB: 15 × 1024 = 15360.
        EXPECT_EQ(request.field("flow_number"), "15360");
        EXPECT_EQ(request.field("flow_type"), "bdll");
        EXPECT_EQ(request.field("message"), "只送给颜值最高的你!");
        EXPECT_EQ(request.field("flag"), c.flag);
        friendBank += 15360;
        EXPECT_EQ(serviceBank(kGiftFriendPhone), friendBank);

        auto bank = ZAVContext::sharedContext()->userBank();
        // 20480 - 15360 = 5120 KB of the local type remain, both in total and as giftable; the
        // domestic 10240 is untouched.
        EXPECT_EQ(bank->totalBdll(), 20480 - 15360);
        EXPECT_EQ(bank->presentBdll(), 20480 - 15360);
        EXPECT_EQ(bank->totalGnll(), 10240);
        auto recent = ApiService::restoreUsers();
        EXPECT_EQ(recent.size(), recentBefore + (c.storedAsRecent ? 1 : 0));
        if (c.storedAsRecent) {
            EXPECT_EQ(recent.back()->phonenumber(), kGiftFriendPhone);
        }

        ASSERT_EQ(visibleScene(), kResultScene);
        auto result = visible<SendResultViewController>();
        EXPECT_EQ(result->title(), "送出流量");
        EXPECT_TRUE(screen_.find("lblSendTitle"));
        EXPECT_EQ(richText("rtSendTo"), c.line);
        EXPECT_EQ(screen_.find<SURichTextView>("rtSendTo")->boldTextArray(), (std::vector<std::string> { c.line }));
        EXPECT_EQ(richText("rfDesc"), "15MB(本地流量)");
        EXPECT_EQ(labelText("lblDesc"), "只送给颜值最高的你!");
        auto stack = underForm(c.recipient);
        stack.push_back(kResultScene);
        EXPECT_EQ(stackScenes(), stack) << "the result takes the form's place";
        ASSERT_TRUE(screen_.tap("nav:back"));
        runFor(1);
        // Back from the result goes to the picker or to the bank summary, not to the form.
        EXPECT_EQ(visibleScene(), underForm(c.recipient).back());
    }
}

TEST_F(SendToViewControllerTest, OneConfirmationGivesOnceAndTheSummaryShowsWhatIsLeft)
{
    long long friendBank = serviceBank(kGiftFriendPhone);
    openForm({ entry("bdll", 20480) });
    // Counted after the form opened, so the last check proves the summary was redrawn without
    // asking for the bank again.
    size_t banksAsked = requestCount("get_flowbank");
    ASSERT_TRUE(screen_.type("tfDataSize", "10"));
    ASSERT_TRUE(screen_.tap("btnSend"));
    runFor(1);
    // Confirming twice must still give once: one request, and a single 10240 KB moved on each
    // side.
    confirmTwice(kTradePassword, "flow_give");
    EXPECT_EQ(requestCount("flow_give"), 1u);
    EXPECT_EQ(serviceBank(kGiftFriendPhone), friendBank + 10240);
    EXPECT_EQ(serviceBank(kPhone), 20480 - 10240);
    EXPECT_EQ(heldTotal(ZAVFlowType::bdll()), 20480 - 10240);
    ASSERT_EQ(visibleScene(), kResultScene);
    // Back twice: the picker, then the bank summary showing what is left.
    for (const char* under : { kPickerScene, kBankScene }) {
        ASSERT_TRUE(screen_.tap("nav:back"));
        runFor(1);
        ASSERT_EQ(visibleScene(), under);
    }
    // 20480 - 10240 = 10240 KB, drawn as 10 and MB.
    EXPECT_EQ(drawnTexts(*screen_.find("rtBdll")), (std::vector<std::string> { "10", "MB" }));
    EXPECT_EQ(labelText("lblBdllValid"), "可用于赠送10MB");
    EXPECT_EQ(requestCount("get_flowbank"), banksAsked) << "shown from the held bank";
}

TEST_F(SendToViewControllerTest, FailedGiftsChangeNothingHeldLocally)
{
    // Per case: the scripted reply and the expected alert title and message. button is the alert
    // button to tap, or nullptr for the first one. The case also says whether the password popup
    // outlasts the alert, gives the expected short message ("none" when nullptr) and names the
    // scene left at the end.
    struct Case {
        const char* name;
        ScriptedReply reply;
        std::optional<std::string> alertTitle;
        const char* alert;
        const char* button;
        bool popupAfterAlert;
        const char* shortMessage;
        const char* sceneAfter;
    } cases[] = {
        { "not registered, declined", ScriptedReply::withStatus(209, "用户未注册"), "该用户未注册", "马上注册?", "取消", false,
            nullptr, kPickerScene },
        { "limit reached", ScriptedReply::withStatus(231, "超过限额"), std::nullopt,
            "您的赠送次数或赠送额度已达到上限，请择日再送。", nullptr, false, nullptr, kFormScene },
        { "billed by time", ScriptedReply::withStatus(266, "按时长计费"), std::nullopt,
            "对方上网流量以时长计算，暂限制赠送给对方流量。", nullptr, true, nullptr, kFormScene },
        { "no connection", ScriptedReply::droppedConnection(), std::nullopt, nullptr, nullptr, false,
            "Could not connect to the server.", kFormScene },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openForm({ entry("bdll", 20480) });
        service_.scriptNext("flow_give", c.reply);
        // Captures the short message shown while sending, "none" if there is none.
        auto message = shortMessageOf([&] { sendWith("12", kTradePassword); });
        EXPECT_EQ(message, c.shortMessage ? c.shortMessage : "none");
        if (c.alert) {
            auto alert = screen_.alert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->message, c.alert);
            EXPECT_EQ(alert->title, c.alertTitle);
            // The popup is still up under the alert when a named button is to be tapped or when
            // the popup outlasts the alert.
            EXPECT_EQ(popup() != nullptr, c.button || c.popupAfterAlert);
            // An alert without a named button is closed with its first button.
            ASSERT_TRUE(c.button ? screen_.tapAlertButton(std::string(c.button)) : screen_.tapAlertButton(0));
            runFor(1);
        }
        EXPECT_EQ(popup() != nullptr, c.popupAfterAlert);
        if (c.popupAfterAlert) {
            ASSERT_TRUE(screen_.tap("btnCancel"));
            runFor(1);
        }
        // Declining registration leaves the picker showing; every other failure stays on the form.
        EXPECT_EQ(visibleScene(), c.sceneAfter);
        EXPECT_EQ(heldTotal(ZAVFlowType::bdll()), 20480);
        // No failed gift stores the friend as a recent user.
        EXPECT_TRUE(ApiService::restoreUsers().empty());
    }
}

TEST_F(SendToViewControllerTest, TheResultIsSharedAsAPictureWithTheRecipientLine)
{
    openForm({ entry("bdll", 20480) });
    sendWith("10", kTradePassword);
    ASSERT_EQ(visibleScene(), kResultScene);
    ASSERT_TRUE(screen_.tap("btnShow"));
    runFor(1);
    auto sheets = SocialShareKit::sheets();
    ASSERT_EQ(sheets.size(), 1u);
    // The sheet is presented by the result screen itself.
    EXPECT_EQ(sheets.front().container.presenter.lock(), screen_.visibleController());
    EXPECT_EQ(sheets.front().content.content, "土豪送流量，随时用得爽！下载Kovaline，玩转你的流量！");
    ASSERT_TRUE(SocialShareKit::answer(ShareState::Success));
    runFor(1);
    // A successful share ends with an alert and leaves the result screen in place.
    EXPECT_EQ(dismissAlert(), "分享成功");
    EXPECT_EQ(visibleScene(), kResultScene);
}

TEST_F(SendToViewControllerTest, ALoginWithoutTheUserPasswordIsAskedToLogInAgain)
{
    openForm({ entry("bdll", 20480) });
    ZAVPageFlow::sharedPageflow()->logoutFlow();
    closePresented();
    // The new login uses a random password rather than the user password, and the bank tab still
    // keeps the form open.
    logInWithRandomPassword();
    ASSERT_TRUE(screen_.tap("tab:1"));
    runFor(1);
    ASSERT_EQ(visibleScene(), kFormScene);
    ASSERT_TRUE(screen_.type("tfDataSize", "12"));
    ASSERT_TRUE(screen_.tap("btnSend"));
    runFor(1);
    // Sending from that login ends on the login screen, with no password popup opened.
    EXPECT_EQ(dismissAlert(), "请使用用户密码重新登录");
    EXPECT_EQ(visibleScene(), "LoginViewController");
    EXPECT_FALSE(popup());
}

}
}
