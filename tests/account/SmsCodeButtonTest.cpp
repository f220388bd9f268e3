/*
 * Checks the code button that locks itself while a requested SMS code is on its way, on three
 * screens: the random-password login, the forgotten-password screen and a local screen with two
 * kinds. Each test opens a screen through the fixture, types a phone and taps "btnVCode". It then
 * reads short messages, alerts, button titles and the requests the scripted service recorded,
 * moving the test clock on with runFor. TwoKindCodeScreen owns an SmsCodeButton bound to its own
 * button and passes the kind it shows on every send and switch, so each kind's countdown can be
 * followed on its own.
 */
#include "account/SmsCodeButton.h"

#include "account/ForgetPasswordViewController.h"
#include "account/LoginViewController.h"
#include "account/ReadableText.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"
#include "tests/support/ScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// The two kinds handed to SmsCodeButton; the last test expects a send for kLoginKind to reach the
// service with type "0".
constexpr int kLoginKind = 1;
constexpr int kTradeKind = 2;

// A screen with a code button for each of two kinds of password, as the change-password
// screen has: two kind buttons switch the kind shown, the code button asks for the kind shown.
class TwoKindCodeScreen : public UIViewController {
public:
    void viewDidLoad() override
    {
        // Buttons need a shared pointer to this controller as their target; the lambda captures it
        // by reference and is only used inside viewDidLoad.
        auto self = sharedAs<TwoKindCodeScreen>();
        auto view = UIView::create(UIScreen::mainScreen().bounds());
        auto add = [&](const char* identifier, CGRect frame, void (TwoKindCodeScreen::*action)(UIControl&)) {
            auto button = UIButton::buttonWithType(UIButtonType::Custom);
            button->setFrame(frame);
            button->setTitle(identifier, UIControlStateNormal);
            button->setAccessibilityIdentifier(identifier);
            button->addTarget(self, action, UIControlEventTouchUpInside);
            view->addSubview(button);
            return button;
        };
        // Only the code button's handle is kept, because it is the one handed to SmsCodeButton;
        // the two kind buttons are reached through their identifiers alone.
        auto code = add("btnVCode", CGRectMake(20, 100, 280, 40), &TwoKindCodeScreen::onCode);
        add("btnLoginKind", CGRectMake(20, 200, 130, 40), &TwoKindCodeScreen::onLoginKind);
        add("btnTradeKind", CGRectMake(170, 200, 130, 40), &TwoKindCodeScreen::onTradeKind);
        setView(view);
        // Created only after the code button exists, because it is bound to that button and to
        // this controller as its owner.
        code_ = SmsCodeButton::create(SmsCodePolicy::changePassword(), self, code);
    }

    void setPhone(std::string phone) { phone_ = std::move(phone); }
    // Sends with the phone set before the push and the kind shown at the moment of the tap. It
    // needs the screen to sit in a navigation controller, as openTwoKinds arranges.
    void onCode(UIControl&) { code_->send(phone_, navigationController()->view(), kind_); }
    void onLoginKind(UIControl&) { show(kLoginKind); }
    void onTradeKind(UIControl&) { show(kTradeKind); }

private:
    // Keeps kind_ and the button in step: onCode reads kind_, so changing only one of them would
    // send for a kind other than the one the button shows.
    void show(int kind)
    {
        kind_ = kind;
        code_->switchToKind(kind);
    }

    std::shared_ptr<SmsCodeButton> code_;
    std::string phone_;
    // The login kind until a kind button is tapped.
    int kind_ = kLoginKind;
};

class SmsCodeButtonTest : public ScreenTest {
protected:
    // Looked up again on every call, so after a push or pop it finds the button of the screen now
    // visible.
    FoundView<UIButton> codeButton() const { return screen_.find<UIButton>("btnVCode"); }

    // While the button is locked the countdown shows as its disabled title, so that is the title
    // these tests compare.
    std::optional<std::string> disabledTitle() const { return codeButton()->titleForState(UIControlStateDisabled); }

    // Clears the username after the switch to the random password, so the phone typed next is the
    // field's whole text.
    void openRandomPassword()
    {
        openLogin();
        ASSERT_TRUE(screen_.tap("btnRamdom"));
        screen_.clearText("tfUsername");
    }

    // Pushes the forgotten-password screen from the Main storyboard onto the visible navigation
    // controller, animated, then runs one second so the push is over before the test reads the
    // screen.
    void openForgottenPassword()
    {
        auto home = screen_.visibleController()->navigationController();
        ZAVPageFlow::sharedPageflow()->pushViewControllerWithName("ForgetPasswordViewController", home,
            UIStoryboard::storyboardWithName("Main"), true);
        runFor(1);
    }

    // The phone is set before the push and only read when the code button is tapped; the push is
    // not animated, and one second of clock lets the screen settle.
    void openTwoKinds()
    {
        auto home = screen_.visibleController()->navigationController();
        auto twoKinds = UIViewController::create<TwoKindCodeScreen>();
        twoKinds->setPhone(kPhone);
        home->pushViewController(twoKinds, false);
        runFor(1);
    }

    // Taps the code button and waits for the answer's short message.
    std::string askForCode()
    {
        // The lock is checked inside the action, right after the tap, so it must happen before any
        // reply arrives.
        return shortMessageAfter([this] {
            EXPECT_TRUE(screen_.tap("btnVCode"));
            EXPECT_FALSE(codeButton()->isEnabled());
        });
    }
};

// With a 60-second interval the first tick shows 59 seconds (ticks land on whole seconds of the
// test clock), the button stays locked to the end and then offers "重新验证". A second
// countdown shows the last title until its first tick.
TEST_F(SmsCodeButtonTest, CountdownLocksTheButtonUntilTheIntervalHasRunOut)
{
    openRandomPassword();
    screen_.type("tfUsername", kPhone);
    EXPECT_EQ(askForCode(), "发送成功");
    ASSERT_EQ(requestsTo("getrandompsw").size(), 1u);
    EXPECT_EQ(requestsTo("getrandompsw").front().field("phone"), kPhone);
    // The interval comes from the login screen itself, which sets the countdown's length for the
    // numbers below.
    EXPECT_EQ(visible<LoginViewController>()->verityInterval(), 60);

    // One second into the 60-second interval: 60 - 1 = 59 seconds are left.
    runFor(1);
    EXPECT_EQ(disabledTitle(), "59秒");
    EXPECT_FALSE(codeButton()->isEnabled());
    EXPECT_FALSE(screen_.tap("btnVCode"));
    // Another 58 seconds bring the total to 59, so 1 second is left, and no other short message
    // has appeared meanwhile.
    runFor(58);
    EXPECT_TRUE(shortMessages().empty());
    EXPECT_EQ(disabledTitle(), "1秒");
    EXPECT_FALSE(codeButton()->isEnabled());
    // At 60 seconds the countdown has run out: the button unlocks and offers the retry title.
    runFor(1);
    EXPECT_TRUE(codeButton()->isEnabled());
    EXPECT_EQ(codeButton()->currentTitle(), "重新验证");

    // The new countdown starts with the title the last one ended on, "1秒", and only its first tick
    // puts 59 seconds up again.
    EXPECT_EQ(askForCode(), "发送成功");
    EXPECT_EQ(disabledTitle(), "1秒");
    runFor(1);
    EXPECT_EQ(disabledTitle(), "59秒");
}

// A failed request unlocks the button at once and starts no countdown; the message names the
// reason where the screen's member does.
TEST_F(SmsCodeButtonTest, FailureUnlocksTheButton)
{
    struct Case {
        const char* name;
        bool forgottenPassword;
        const char* phone;
        std::optional<ScriptedReply> reply;
        const char* message;
    } cases[] = {
        { "login, not registered", false, kUnregisteredPhone, std::nullopt, "发送失败" },
        { "login, no connection", false, kPhone, ScriptedReply::droppedConnection(), "发送失败" },
        { "reset, not an operator number", true, kForeignPhone, std::nullopt, "发送失败:用户不允许注册" },
        { "reset, sent without a result", true, kPhone, ScriptedReply::withStatus(200, "稍后再试"), "发送失败:稍后再试" },
        { "reset, no connection", true, kPhone, ScriptedReply::withHttpStatus(500), "发送失败:Could not connect to the server." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only some cases need a scripted reply; the others rely on the service refusing the phone
        // by itself. The reply goes to the endpoint that the case's screen calls.
        if (c.reply)
            service_.scriptNext(c.forgottenPassword ? "getmessagecode" : "getrandompsw", *c.reply);
        const char* phoneField = c.forgottenPassword ? "tfPhone" : "tfUsername";
        if (c.forgottenPassword)
            openForgottenPassword();
        else
            openRandomPassword();
        screen_.clearText(phoneField);
        screen_.type(phoneField, c.phone);
        // Captured before the tap, so after the failure the title can be shown to be unchanged,
        // with no countdown title put in its place.
        auto title = codeButton()->currentTitle();
        EXPECT_EQ(askForCode(), c.message);
        EXPECT_TRUE(codeButton()->isEnabled());
        // Two seconds would have brought two ticks had a countdown started; both the title and the
        // enabled state must survive them.
        runFor(2);
        EXPECT_EQ(codeButton()->currentTitle(), title);
        EXPECT_TRUE(codeButton()->isEnabled());
        // Closes any alert and goes back to the root, so the next case opens its screen fresh.
        closePresented();
        screen_.visibleController()->navigationController()->popToRootViewControllerAnimated(false);
        runFor(1);
    }
}

// An unreadable phone: its last byte is not UTF-8.
TEST_F(SmsCodeButtonTest, ABlankOrUnreadablePhoneIsRefusedAndNothingIsSent)
{
    struct Case {
        const char* name;
        bool forgottenPassword;
        const char* phone;
        const char* alert;
    };
    const Case cases[] = {
        { "blank, random password", false, "", "请输入手机号" },
        { "blank, forgotten password", true, "", "请输入手机号" },
        { "unreadable, random password", false, "1330000000\xff", ReadableText::kUnreadableText },
        { "unreadable, forgotten password", true, "1330000000\xff", ReadableText::kUnreadableText },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.forgottenPassword)
            openForgottenPassword();
        else
            openRandomPassword();
        // The random-password path has cleared the field already, so the typed phone is the whole
        // text on both screens.
        screen_.type(c.forgottenPassword ? "tfPhone" : "tfUsername", c.phone);
        // The tap itself succeeds; the refusal shows up as an alert with no title, not as a short
        // message.
        ASSERT_TRUE(screen_.tap("btnVCode"));
        auto alert = screen_.alert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, std::nullopt);
        EXPECT_EQ(alert->message, c.alert);
        screen_.tapAlertButton(0);
        // Once the alert is dismissed the button is still enabled, because no countdown was
        // started.
        EXPECT_TRUE(codeButton()->isEnabled());
        closePresented();
        screen_.visibleController()->navigationController()->popToRootViewControllerAnimated(false);
        runFor(1);
    }
    // Checked after all cases, so no case of either screen sent a request to either endpoint.
    EXPECT_TRUE(requestsTo("getrandompsw").empty());
    EXPECT_TRUE(requestsTo("getmessagecode").empty());
}

// Each kind keeps its own countdown: switching away readies the button, switching back resumes
// what is left, and a kind that never sent starts none.
TEST_F(SmsCodeButtonTest, EachKindOfAScreenWithTwoKeepsItsCountdown)
{
    openTwoKinds();
    ASSERT_TRUE(screen_.tap("btnLoginKind"));
    EXPECT_EQ(askForCode(), "发送成功");
    // The login kind reaches the service as type "0".
    EXPECT_EQ(requestsTo("getmessagecode").front().field("type"), "0");
    runFor(10);
    // Ten seconds into the login kind's 60: 50 left.
    EXPECT_EQ(disabledTitle(), "50秒");

    // The trade kind has never sent, so it shows the ready button with the first title, and five
    // seconds of clock do not lock it.
    ASSERT_TRUE(screen_.tap("btnTradeKind"));
    EXPECT_TRUE(codeButton()->isEnabled());
    EXPECT_EQ(codeButton()->currentTitle(), "获取验证码");
    runFor(5);
    EXPECT_TRUE(codeButton()->isEnabled());

    // Back on the login kind, 10 + 5 = 15 seconds have passed, so 45 are left: its countdown ran
    // on while it was not shown.
    ASSERT_TRUE(screen_.tap("btnLoginKind"));
    EXPECT_FALSE(codeButton()->isEnabled());
    EXPECT_EQ(disabledTitle(), "45秒");

    ASSERT_TRUE(screen_.tap("btnTradeKind"));
    // The trade kind now starts its own 60 seconds; 20 seconds later it shows 40, and the login
    // kind shows 45 - 20 = 25.
    EXPECT_EQ(askForCode(), "发送成功");
    runFor(20);
    EXPECT_EQ(disabledTitle(), "40秒");
    ASSERT_TRUE(screen_.tap("btnLoginKind"));
    EXPECT_EQ(disabledTitle(), "25秒");
    // The login kind's last 25 seconds run out and it offers the retry title, while the trade
    // kind, 45 seconds into its interval, has 15 left.
    runFor(25);
    EXPECT_TRUE(codeButton()->isEnabled());
    EXPECT_EQ(codeButton()->currentTitle(), "重新验证");
    ASSERT_TRUE(screen_.tap("btnTradeKind"));
    EXPECT_EQ(disabledTitle(), "15秒");
}

}
}
