/*
 * Drives the change-password screen the way a user does: log in, open the settings tab, then tap
 * its password row. The screen is then worked through taps, typing and pasting. The cases check
 * that switching kind resets the form, that fields filter their input, and that each kind keeps
 * its own code countdown. They also check the order of the form checks, and that successful and
 * refused changes behave as expected against the test service. That includes the service state it
 * keeps and the requests the screen sends.
 */
#include "account/ChangePwdViewController.h"

#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "platform/uikit/UIButton.h"
#include "service/lib/ServiceDigest.h"
#include "tests/support/ScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// A subscriber whose login password is six digits, so that it can collide with a trade password.
constexpr const char* kDigitsPhone = "18100000005";
// Six digits let the "trade password is the login password" case get past the digit and length
// checks on trade passwords, so it reaches the collision check.
constexpr const char* kDigitsPassword = "258014";
// These tap points are in scPwdType's coordinates. kLoginSegment selects type 1 and kTradeSegment
// selects type 2, as KindSwitchEmptiesTheFormButThePhone checks.
constexpr CGPoint kLoginSegment { 50, 15 };
constexpr CGPoint kTradeSegment { 150, 15 };

class ChangePwdViewControllerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The subscriber is registered for every case, so FormChecksInOrder can log in as it.
        addSubscriber(kDigitsPhone, kDigitsPassword);
    }

    // Logs in on the login screen (the settings tab needs it), leaves the gesture set-up, then
    // the settings tab's password row, as the user reaches the screen.
    void open(const std::string& phone = kPhone, const std::string& password = kPassword)
    {
        openLogin();
        submitLogin(phone, password);
        closePresented();
        ASSERT_TRUE(screen_.tap("tab:3"));
        runFor(1);
        openFromSettings();
    }

    void openFromSettings()
    {
        ASSERT_TRUE(screen_.tap("cellChangePwd"));
        runFor(1);
        ASSERT_EQ(visibleScene(), "ChangePwdViewController");
    }

    void selectKind(CGPoint segment)
    {
        ASSERT_TRUE(screen_.tap("scPwdType", segment));
        // The short run lets the kind switch take effect before the fields are read.
        runFor(0.1);
    }

    void fill(const std::string& code, const std::string& password, const std::string& confirmation, bool paste = false)
    {
        // All three fields are cleared first, so text left by an earlier case cannot be appended
        // to.
        for (const char* field : { "tfVCode", "tfPwd", "tfComfirmPwd" })
            screen_.clearText(field);
        screen_.type("tfVCode", code);
        // Pasting takes a different path through the field filters than typing. It is the only way
        // here to get a non-digit into a trade password field.
        if (paste) {
            screen_.paste("tfPwd", password);
            screen_.paste("tfComfirmPwd", confirmation);
            return;
        }
        screen_.type("tfPwd", password);
        screen_.type("tfComfirmPwd", confirmation);
    }

    void submit()
    {
        ASSERT_TRUE(screen_.tap("btnSubmit"));
        // The busy indicator going away marks the reply as handled; the extra second lets any
        // alert or pop settle.
        ASSERT_TRUE(waitFor([this] { return !isBusy(); }));
        runFor(1);
    }

    FoundView<UIButton> codeButton() const { return screen_.find<UIButton>("btnVCode"); }
    FoundView<UITextField> field(const std::string& identifier) const { return screen_.find<UITextField>(identifier); }
};

// The kind decides the password fields' limit and keyboard; a switch empties the code and both
// password fields, never the phone.
TEST_F(ChangePwdViewControllerTest, KindSwitchEmptiesTheFormButThePhone)
{
    // The difference between typed and kept shows the limit. Seven digits are cut to six for a
    // trade password, and nine characters are cut to eight for a login password.
    struct Case {
        const char* name;
        CGPoint segment;
        int32_t type;
        const char* typed;
        const char* kept;
        UIKeyboardType keyboard;
    } cases[] = {
        { "trade password", kTradeSegment, 2, "1234567", "123456", UIKeyboardType::NumberPad },
        { "login password", kLoginSegment, 1, "Ab.123456", "Ab.12345", UIKeyboardType::Default },
    };
    open();
    EXPECT_EQ(text("tfPhone"), kPhone);
    // The screen opens on the login password kind.
    EXPECT_EQ(visible<ChangePwdViewController>()->type(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The form is filled before each switch, so the switch has something to empty.
        fill("123456", "Kova2027", "Kova2027");
        selectKind(c.segment);
        EXPECT_EQ(visible<ChangePwdViewController>()->type(), c.type);
        EXPECT_EQ(text("tfPhone"), kPhone);
        for (const char* name : { "tfVCode", "tfPwd", "tfComfirmPwd" })
            EXPECT_EQ(text(name), "") << name;
        for (const char* name : { "tfPwd", "tfComfirmPwd" }) {
            SCOPED_TRACE(name);
            EXPECT_EQ(field(name)->keyboardType(), c.keyboard);
            screen_.type(name, c.typed);
            EXPECT_EQ(text(name), c.kept);
        }
    }
}

// The code field drops a typed letter at once; a paste with a letter inside loses its last
// character instead.
TEST_F(ChangePwdViewControllerTest, CodeFieldTakesDigitsOnly)
{
    struct Case {
        const char* name;
        bool paste;
        const char* input;
        const char* expected;
    } cases[] = {
        { "typed letter", false, "12a34", "1234" },
        { "pasted letter inside", true, "1a3", "1a" },
        { "too long", false, "1234567", "123456" },
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen_.clearText("tfVCode");
        // For "1a3", a paste drops the last character and keeps "1a", while typing "12a34" drops
        // only the letter and keeps "1234".
        ASSERT_TRUE(c.paste ? screen_.paste("tfVCode", c.input) : screen_.type("tfVCode", c.input));
        EXPECT_EQ(text("tfVCode"), c.expected);
    }
}

// Each kind has its own countdown: another kind shows a ready button, and coming back shows the
// seconds left at once.
TEST_F(ChangePwdViewControllerTest, EachKindResumesItsOwnCountdown)
{
    open();
    // Sending a code starts a 60-second countdown for the current kind; after one more second the
    // title reads 59秒.
    EXPECT_EQ(smsCode(kPhone).size(), 6u);
    runFor(1);
    EXPECT_FALSE(codeButton()->isEnabled());
    EXPECT_EQ(codeButton()->currentTitle(), "59秒");

    // The trade kind has its own countdown state, so its button is ready while the login countdown
    // runs.
    selectKind(kTradeSegment);
    EXPECT_TRUE(codeButton()->isEnabled());
    EXPECT_EQ(codeButton()->currentTitle(), "获取验证码");
    // The login countdown keeps running while the trade kind is shown.
    runFor(10);
    EXPECT_TRUE(codeButton()->isEnabled());

    selectKind(kLoginSegment);
    EXPECT_FALSE(codeButton()->isEnabled());
    // About twelve seconds have passed since the code was sent (1 + 10 seconds, plus the switches
    // and the wait inside smsCode), so 48 remain.
    EXPECT_EQ(codeButton()->currentTitle(), "48秒");

    // A trade-password code started now runs apart from the login password's.
    selectKind(kTradeSegment);
    EXPECT_EQ(smsCode(kPhone).size(), 6u);
    // Now more than 60 seconds have passed since the login code, so that countdown has run out.
    // About 50 seconds have passed since the trade code, leaving 9.
    runFor(50);
    selectKind(kLoginSegment);
    EXPECT_TRUE(codeButton()->isEnabled());
    EXPECT_EQ(codeButton()->currentTitle(), "获取验证码");
    selectKind(kTradeSegment);
    EXPECT_FALSE(codeButton()->isEnabled());
    EXPECT_EQ(codeButton()->currentTitle(), "9秒");
    // The type field is "0" for every code request, whichever kind sent it.
    for (const auto& request : requestsTo("getmessagecode"))
        EXPECT_EQ(request.field("type"), "0");
}

// A trade-password countdown that ran out while the login password was shown leaves the button
// ready on return, to the last half second; one resumed on return unlocks when it runs out.
TEST_F(ChangePwdViewControllerTest, ACountdownThatRanOutLeavesTheButtonReady)
{
    // The title tells where the countdown ended. 获取验证码 means it ran out while away, and 重新验证 means
    // it was resumed and ran out on screen (30 s away plus 31 s back is more than 60).
    struct Case {
        const char* name;
        double awaySeconds;
        double backSeconds;
        const char* title;
    };
    const Case cases[] = {
        { "ran out away, half a second ago", 60.4, 0, "获取验证码" },
        { "ran out away long ago", 75, 0, "获取验证码" },
        { "resumed on return, then ran out", 30, 31, "重新验证" },
    };
    open();
    // The cases share one screen; each ends with the trade button ready, so the next case can
    // request a code at once.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        selectKind(kTradeSegment);
        EXPECT_EQ(smsCode(kPhone).size(), 6u);
        selectKind(kLoginSegment);
        runFor(c.awaySeconds);
        selectKind(kTradeSegment);
        runFor(c.backSeconds);
        EXPECT_TRUE(codeButton()->isEnabled());
        EXPECT_EQ(codeButton()->currentTitle(), c.title);
    }
}

// The checks stop at the first failure and send nothing; only a trade password with a non-digit
// empties the password fields.
TEST_F(ChangePwdViewControllerTest, FormChecksInOrder)
{
    struct Case {
        const char* name;
        CGPoint segment;
        const char* phone;
        const char* password;
        const char* confirmation;
        bool paste;
        const char* alert;
        // Whether the failed check empties both password fields.
        bool emptied;
    } cases[] = {
        { "all empty", kLoginSegment, "", "", "", false, "手机, 验证码, 登录密码, 再次输入登录密码不能为空", false },
        { "short phone", kLoginSegment, "1810000000", "Kova2027", "Kova2027", false, "手机号不正确", false },
        { "short login password", kLoginSegment, kDigitsPhone, "Kova1", "Kova1", false, "登录密码必须为6~8位", false },
        { "login mismatch", kLoginSegment, kDigitsPhone, "Kova2027", "Kova2028", false, "两次输入的登录密码不一致", false },
        { "simple login password", kLoginSegment, kDigitsPhone, "123456", "123456", false, "密码太简单", false },
        { "trade non-digit", kTradeSegment, kDigitsPhone, "12a457", "12a457", true, "交易密码只能为0~9的数字", true },
        { "trade non-digit before its length", kTradeSegment, kDigitsPhone, "1a3", "1a3", true, "交易密码只能为0~9的数字", true },
        { "short trade password", kTradeSegment, kDigitsPhone, "13579", "13579", false, "交易密码必须为6位", false },
        { "trade mismatch", kTradeSegment, kDigitsPhone, "135792", "135794", false, "两次输入的交易密码不一致", false },
        { "trade password is the login password", kTradeSegment, kDigitsPhone, kDigitsPassword, kDigitsPassword, false,
            "不能跟登录密码相同", false },
        { "simple trade password", kTradeSegment, kDigitsPhone, "123456", "123456", false, "密码太简单", false },
    };
    // Logging in as the digits subscriber lets its six-digit login password be typed as a trade
    // password.
    open(kDigitsPhone, kDigitsPassword);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        selectKind(c.segment);
        screen_.clearText("tfPhone");
        screen_.type("tfPhone", c.phone);
        // A code is filled only when a phone is given, so in the all-empty case all four fields
        // are blank and the alert names each of them.
        fill(c.phone[0] ? "123456" : "", c.password, c.confirmation, c.paste);
        ASSERT_TRUE(screen_.tap("btnSubmit"));
        runFor(1);
        EXPECT_EQ(dismissAlert(), c.alert);
        // A field is empty after the alert when the check emptied it or nothing was typed into it.
        EXPECT_EQ(text("tfPwd").empty(), c.emptied || !c.password[0]);
        EXPECT_EQ(text("tfComfirmPwd").empty(), c.emptied || !c.confirmation[0]);
    }
    // Every case stops at a form check, so no changepassword request was sent.
    EXPECT_TRUE(requestsTo("changepassword").empty());
}

// A change with the code the service sent: the login password is kept as the new one, the trade
// password marks the user as having one; the screen pops back to the settings.
TEST_F(ChangePwdViewControllerTest, ChangesSucceedAndPopTheScreen)
{
    struct Case {
        const char* name;
        CGPoint segment;
        const char* password;
        const char* status;
        // The trade kind sends status 1 and loginflag 2; the login kind sends status 0 and
        // loginflag 1.
        const char* loginflag;
    } cases[] = {
        { "trade password", kTradeSegment, "135792", "1", "2" },
        { "login password", kLoginSegment, "Kova2027", "0", "1" },
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A successful change pops back to the settings, so every case after the first reopens the
        // screen.
        if (visibleScene() != "ChangePwdViewController")
            openFromSettings();
        selectKind(c.segment);
        auto code = smsCode(kPhone);
        fill(code, c.password, c.password);
        submit();
        EXPECT_EQ(dismissAlert(), "密码修改成功");
        EXPECT_EQ(visibleScene(), "UserSettingViewController");
        auto request = requestsTo("changepassword").back();
        // The new password is sent as its MD5 digest, not as plain text.
        EXPECT_EQ(request.field("password"), ServiceDigest::md5(c.password));
        EXPECT_EQ(request.field("status"), c.status);
        EXPECT_EQ(request.field("loginflag"), c.loginflag);
    }
    // After both cases, the context remembers the new login password and marks the user as having
    // a trade password. The service holds both new digests.
    auto context = ZAVContext::sharedContext();
    EXPECT_EQ(context->loginPwd(), "Kova2027");
    EXPECT_TRUE(context->user()->isTranspwd());
    auto subscriber = service_.withState([](ServiceState& state) { return *state.subscriber(kPhone); });
    EXPECT_EQ(subscriber.passwordDigest, ServiceDigest::md5("Kova2027"));
    EXPECT_EQ(subscriber.tradePasswordDigest, ServiceDigest::md5("135792"));
}

// Refusals keep the screen and its texts; −209 offers registration, and declining pops.
TEST_F(ChangePwdViewControllerTest, RefusedChanges)
{
    struct Case {
        const char* name;
        std::optional<ScriptedReply> reply;
        const char* alert;
        const char* button;
        const char* scene;
    } cases[] = {
        { "wrong code", std::nullopt, "验证码错误", nullptr, "ChangePwdViewController" },
        { "same as the trade password", ScriptedReply::withStatus(230, "登录密码和交易密码一致了"), "登录密码和交易密码一致了", nullptr,
            "ChangePwdViewController" },
        { "not registered, register", ScriptedReply::withStatus(209, "用户未注册"), "马上注册?", "好的", "RegisterViewController" },
        { "not registered, declined", ScriptedReply::withStatus(209, "用户未注册"), "马上注册?", "取消", "UserSettingViewController" },
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (visibleScene() != "ChangePwdViewController")
            openFromSettings();
        fill("000000", "Kova2027", "Kova2027");
        if (c.reply)
            service_.scriptNext("changepassword", *c.reply);
        submit();
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(screen_.alert()->message, c.alert);
        // Only the not-registered cases carry a button. Their alert has its own title and offers
        // registration.
        if (c.button) {
            EXPECT_EQ(screen_.alert()->title, "该用户未注册");
            ASSERT_TRUE(screen_.tapAlertButton(c.button));
        } else {
            screen_.tapAlertButton(0);
        }
        runFor(1);
        EXPECT_EQ(visibleScene(), c.scene);
        // A kept screen also keeps what was typed into it.
        if (visibleScene() == "ChangePwdViewController") {
            EXPECT_EQ(text("tfPwd"), "Kova2027");
        }
        // Popping to the root resets the navigation stack for the next case, which then reopens
        // the screen from the settings.
        screen_.visibleController()->navigationController()->popToRootViewControllerAnimated(false);
        runFor(1);
    }
    // None of the refused changes altered the remembered login password.
    EXPECT_EQ(ZAVContext::sharedContext()->loginPwd(), kPassword);
}

}
}
