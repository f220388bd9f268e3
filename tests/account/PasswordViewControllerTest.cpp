/*
 * Drives the trade-password popup end to end against the scripted service, through a spending
 * screen pushed on the home tab that shows the popup from its pay button and turns confirmed
 * digits into a `flow_extraction` request. The fixture adds a second subscriber whose popup opens
 * in set mode, so each test can pick input mode (`kPhone`) or set mode (`kNewPhone`). The calls
 * run in order: `openOwner` logs in and pushes the owner, `showPopup` taps pay, and `submit` types
 * the digits and waits on the owner's reply counter. The trade-password error count and lock time
 * live in `ZAVContext`, so they persist across popups.
 */
#include "account/PasswordViewController.h"

#include "account/ForgetPasswordViewController.h"

#include "account/ReadableText.h"
#include "account/TradePasswordOwner.h"
#include "core/api/ZAVApi.h"
#include "core/model/ZAVFlowType.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/foundation/PlatformClock.h"
#include "platform/uikit/UIButton.h"
#include "redpacket/ZAVRedService.h"
#include "service/lib/ServiceDigest.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"
#include "tests/support/ScreenTest.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>

namespace kovaline {
namespace {

// Subscriber added in `SetUp`; the tests expect its popup to open in set mode.
constexpr const char* kNewPhone = "18100000003";
constexpr const char* kNewLoginPassword = "258369";
// The reply code that the owner treats as a wrong trade password.
constexpr int32_t kWrongPassword = -204;

// A spending screen as the popup's owners are: its pay button shows the popup, the digits go
// with a request to draw 1 MB of local data, a wrong password shows the popup's error and a
// success closes the popup.
class SpendingOwner : public SUBaseViewController, public PasswordViewControllerDelegate {
public:
    // Builds a 320×480 view holding only the pay button; `showPopup` finds it by its identifier
    // `btnPay`.
    void loadView() override
    {
        auto view = UIView::create(CGRectMake(0, 0, 320, 480));
        auto pay = UIButton::buttonWithType(UIButtonType::Custom);
        pay->setFrame(CGRectMake(20, 400, 280, 40));
        pay->setTitle("付款", UIControlStateNormal);
        pay->setAccessibilityIdentifier("btnPay");
        pay->addTarget(self(), &SpendingOwner::onPayClicked, UIControlEventTouchUpInside);
        view->addSubview(pay);
        setView(view);
    }

    // Keeps the presented popup so a later wrong-password reply can show its error there; each tap
    // replaces the stored popup.
    void onPayClicked(UIControl&) { popup_ = TradePasswordOwner::present(self(), self()); }

    // Each confirmation goes out through a new `ZAVApi`. The callback holds only a weak pointer,
    // so a reply that arrives after the owner is gone is dropped.
    void pwdVC(PasswordViewController&, const std::string& password) override
    {
        std::weak_ptr<SpendingOwner> weakSelf = self();
        std::make_shared<ZAVApi>()->flow_extraction(1, ZAVFlowType::bdll(), password,
            [weakSelf](int32_t code, const std::optional<std::string>&, std::nullptr_t) {
                auto owner = weakSelf.lock();
                if (!owner)
                    return;
                // Counted before the code is examined, so the wait in `submit` ends on every
                // reply, including codes that neither show an error nor succeed.
                ++owner->replies_;
                // For example, -204 shows the error on the stored popup, 1 or more counts as
                // success, and 0 or any other negative changes nothing but the counter.
                if (code == kWrongPassword)
                    owner->popup_->showPasswordError();
                else if (code >= 1)
                    TradePasswordOwner::succeeded(*owner);
            });
    }

    // The count lets tests check whether the forget link reached the owner: 1 after the link is
    // tapped, 0 after cancel or a tap outside.
    void pwdVCDidClickForgetPwd() override
    {
        ++forgetTaps_;
        TradePasswordOwner::forgotPassword(*this);
    }

    int forgetTaps() const { return forgetTaps_; }
    int replies() const { return replies_; }

private:
    // The owner as a shared pointer, used as the button target, as the popup's delegate and for
    // the weak capture in `pwdVC`.
    std::shared_ptr<SpendingOwner> self() { return sharedAs<SpendingOwner>(); }

    std::shared_ptr<PasswordViewController> popup_;
    int forgetTaps_ = 0;
    int replies_ = 0;
};

class PasswordViewControllerTest : public ScreenTest {
protected:
    // The base setup runs first; the second subscriber is then added for every test, so set-mode
    // cases always have an account.
    void SetUp() override
    {
        ScreenTest::SetUp();
        addSubscriber(kNewPhone, kNewLoginPassword);
    }

    // Logs in and opens the owner on the home tab.
    void openOwner(const std::string& phone = kPhone, const std::string& password = kPassword)
    {
        // The snapshot taken before logging in means the wait below ends on this login's
        // red-packet answer, not on a value left by an earlier one.
        auto checked = ZAVRedService::sharedService()->redPapers();
        logIn(phone, password);
        // The red-packet check that every login starts closes the keyboard when it is answered.
        ASSERT_TRUE(waitFor([&] { return ZAVRedService::sharedService()->redPapers() != checked; }));
        // Pushed without animation on the first tab's stack; waiting for idle lets the push finish
        // before any tap.
        owner_ = UIViewController::create<SpendingOwner>();
        ZAVPageFlow::sharedPageflow()->tabController()->getNavigationControllerByIndex(0)->pushViewController(owner_, false);
        runUntilIdle();
    }

    void showPopup()
    {
        ASSERT_TRUE(screen_.tap("btnPay"));
        // One second lets the presentation run, so `popup()` can find the popup.
        runFor(1);
        ASSERT_TRUE(popup());
    }

    // Types the digits and confirms them; waits for the owner's request to be answered.
    void submit(const std::string& digits)
    {
        // Read before typing, so only a new reply ends the wait. Digits that fail the popup's own
        // checks send no request, and the wait would then fail.
        int before = owner_->replies();
        ASSERT_TRUE(screen_.type("tfRealPwd", digits));
        ASSERT_TRUE(screen_.tap("btnSure"));
        ASSERT_TRUE(waitFor([&] { return owner_->replies() > before; }));
        runFor(1);
        // The digits stay after a wrong entry; the user deletes them before the next.
        if (screen_.find("tfRealPwd")) {
            ASSERT_TRUE(screen_.clearText("tfRealPwd"));
        }
    }

    // Joins the texts of `tfPwd1` to `tfPwd6` in order. After typing "1357" it gives "1357",
    // because the last two faces are empty.
    std::string faces() const
    {
        std::string shown;
        for (int index = 1; index <= 6; ++index)
            shown += screen_.find<UITextField>("tfPwd" + std::to_string(index))->text();
        return shown;
    }

    // Taps the code button of the screen on top and types the code the service sent to the phone,
    // as the user reads it.
    void typeSmsCode(const std::string& phone)
    {
        ASSERT_TRUE(screen_.tap("btnVCode"));
        // Waits for a count of exactly one, so this helper fits only the first code request of a
        // test.
        ASSERT_TRUE(waitFor([&] { return requestCount("getmessagecode") == 1; }));
        // The code is read from the service's state, as the user would read it from the SMS.
        auto code = service_.withState([&](ServiceState& state) { return state.smsCode(phone); });
        ASSERT_TRUE(code);
        ASSERT_TRUE(screen_.type("tfVCode", *code));
    }

    // A user without a trade password sets this one in the popup and sees the alert of success.
    void setNewPassword(const std::string& password)
    {
        openOwner(kNewPhone, kNewLoginPassword);
        showPopup();
        typeSmsCode(kNewPhone);
        ASSERT_TRUE(screen_.paste("tfRealPwd", password));
        ASSERT_TRUE(screen_.tap("btnSet"));
        // The `changepassword` answer is asynchronous; the success alert marks that it has
        // arrived.
        ASSERT_TRUE(waitFor([&] { return screen_.alert().has_value(); }));
    }

    std::shared_ptr<SpendingOwner> owner_;
};

// Input mode is 180 high with secure faces and `viewInput`; set mode is 210 high with `viewSet`
// and plain faces. `contentFrame` is checked before the popup opens, so the height follows the
// logged-in user.
TEST_F(PasswordViewControllerTest, ModeFollowsWhetherTheUserHasATradePassword)
{
    struct Case {
        const char* phone;
        const char* password;
        CGFloat height;
        const char* title;
        bool secureFaces;
    } cases[] = {
        { kPhone, kPassword, 180, "请输入交易密码", true },
        { kNewPhone, kNewLoginPassword, 210, "请设置交易密码", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        openOwner(c.phone, c.password);
        EXPECT_EQ(PasswordViewController::contentFrame(), CGRectMake(0, 0, 300, c.height));
        showPopup();
        EXPECT_EQ(popup()->view()->frame().size, CGSizeMake(300, c.height));
        EXPECT_EQ(labelText("lblTitle"), c.title);
        EXPECT_EQ(screen_.find("viewInput") != nullptr, c.secureFaces);
        EXPECT_EQ(screen_.find("viewSet") != nullptr, !c.secureFaces);
        EXPECT_FALSE(screen_.find("lblError"));
        EXPECT_EQ(screen_.find<UITextField>("tfPwd1")->isSecureTextEntry(), c.secureFaces);
        EXPECT_TRUE(screen_.find<UITextField>("tfRealPwd")->isEditing());
        // Each mode has its own cancel button.
        ASSERT_TRUE(screen_.tap(c.secureFaces ? "btnCancel" : "btnSetCancel"));
        runFor(1);
        // Pops the owner so the next case pushes its own owner onto a clean stack.
        owner_->navigationController()->popToRootViewControllerAnimated(false);
    }
}

// The cases share one open popup and the same field. Typing stops at six digits and drops letters
// and malformed bytes. A paste into a shorter text may pass six, as "1234567" does, but the faces
// still show only "123456".
TEST_F(PasswordViewControllerTest, TypedDigitsFillTheFacesAndOtherCharactersAreDropped)
{
    openOwner();
    showPopup();
    struct Case {
        const char* name;
        bool paste;
        const char* text;
        const char* field;
        const char* faces;
    } cases[] = {
        { "digits", false, "1357", "1357", "1357" },
        { "a seventh digit is refused", false, "1234567", "123456", "123456" },
        { "a typed letter goes at once", false, "12a3", "123", "123" },
        { "a paste into a shorter text may pass six", true, "1234567", "1234567", "123456" },
        { "a malformed byte goes like a letter", false, "1\xff" "2", "12", "12" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = screen_.find<UITextField>("tfRealPwd");
        ASSERT_TRUE(screen_.clearText("tfRealPwd"));
        if (c.paste)
            ASSERT_TRUE(screen_.paste("tfRealPwd", c.text));
        else
            ASSERT_TRUE(screen_.type("tfRealPwd", c.text));
        EXPECT_EQ(field->text(), c.field);
        EXPECT_EQ(faces(), c.faces);
    }
}

// "1a34567" is seven long yet gets the digit alert rather than the length alert, so a non-digit
// outweighs a wrong length. None of these alerts has a title.
TEST_F(PasswordViewControllerTest, ConfirmNeedsSixDigits)
{
    openOwner();
    showPopup();
    struct Case {
        const char* pasted;
        const char* alert;
    } cases[] = {
        { "12345", "交易密码必须为6位" },
        { "1234567", "交易密码必须为6位" },
        { "1a34567", "交易密码只能为0~9的数字" },
        { "\xff" "234567", "交易密码只能为0~9的数字" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        ASSERT_TRUE(screen_.clearText("tfRealPwd"));
        ASSERT_TRUE(screen_.paste("tfRealPwd", c.pasted));
        ASSERT_TRUE(screen_.tap("btnSure"));
        auto alert = screen_.alert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->message, c.alert);
        EXPECT_EQ(alert->title, std::nullopt);
        ASSERT_TRUE(screen_.tapAlertButton(0));
    }
    runFor(1);
    // After all four refusals, no `flow_extraction` request went out.
    EXPECT_EQ(requestCount("flow_extraction"), 0u);
}

// The first two wrong entries show how many tries have been used; the third locks the account.
// Each later wrong entry is still sent and still counted: 3 + 5 gives 8. The lock time stays at
// the third entry.
TEST_F(PasswordViewControllerTest, WrongEntriesWarnTwiceThenShowTheHoursLeftOfTheLock)
{
    openOwner();
    showPopup();
    submit("111111");
    EXPECT_EQ(labelText("lblError"), "您的交易密码输入有误，请重新输入(一旦输错3次，当前账号将被锁定3小时，已输错1次)");
    submit("111111");
    EXPECT_EQ(labelText("lblError"), "您的交易密码输入有误，请重新输入(一旦输错3次，当前账号将被锁定3小时，已输错2次)");
    double lockedAt = PlatformClock::now();
    submit("111111");
    EXPECT_EQ(labelText("lblError"), "您的交易密码已输错3次，当前账号被锁定，重试剩余3小时。");
    EXPECT_EQ(ZAVContext::sharedContext()->lastTpwdErrorTime(), lockedAt);

    struct Case {
        double sinceLock;
        const char* hours;
    } cases[] = { { 1800, "3" }, { 3600, "2" }, { 5400, "1" }, { 9001, "0.5" }, { 20000, "0.5" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sinceLock);
        // Advances by the difference from now, so each case lands at `lockedAt` plus its offset
        // however long the earlier submits took.
        runFor(lockedAt + c.sinceLock - PlatformClock::now());
        submit("111111");
        EXPECT_EQ(labelText("lblError"), fmt::format("您的交易密码已输错3次，当前账号被锁定，重试剩余{}小时。", c.hours));
    }
    EXPECT_EQ(ZAVContext::sharedContext()->tpwdErrorTimes(), 8);
    EXPECT_EQ(ZAVContext::sharedContext()->lastTpwdErrorTime(), lockedAt);
    EXPECT_EQ(lastRequest("flow_extraction").field("trade_pwd"), ServiceDigest::md5("111111"));
}

TEST_F(PasswordViewControllerTest, LockStaysWithinThreeHoursWhenTheClockIsSetBack)
{
    openOwner();
    showPopup();
    for (int entry = 0; entry < 3; ++entry)
        submit("111111");
    // Puts the virtual clock a day before the lock. The next entry still shows 3 hours, not a
    // number above the lock's length.
    PlatformClock::setVirtualEpoch(PlatformClock::now() - 86400);
    submit("111111");
    EXPECT_EQ(labelText("lblError"), "您的交易密码已输错3次，当前账号被锁定，重试剩余3小时。");
}

// Closing the popup keeps the count, so the next wrong entry says 2. The right password resets it
// to 0, so the entry after that says 1.
TEST_F(PasswordViewControllerTest, CountSurvivesThePopupAndASuccessStartsItAgain)
{
    openOwner();
    showPopup();
    submit("111111");
    ASSERT_TRUE(screen_.tap("btnCancel"));
    runFor(1);
    EXPECT_FALSE(popup());
    showPopup();
    EXPECT_FALSE(screen_.find("lblError"));
    submit("111111");
    EXPECT_NE(labelText("lblError").find("已输错2次"), std::string::npos);

    submit(kTradePassword);
    EXPECT_FALSE(popup());
    EXPECT_EQ(ZAVContext::sharedContext()->tpwdErrorTimes(), 0);
    showPopup();
    submit("111111");
    EXPECT_NE(labelText("lblError").find("已输错1次"), std::string::npos);
}

TEST_F(PasswordViewControllerTest, CancelAndATapOutsideCloseThePopupWithoutTellingTheOwner)
{
    struct Case {
        const char* name;
        const char* phone;
        const char* password;
        // Each case closes the popup its own way; the closer reports whether its tap landed.
        std::function<bool(Screen&)> close;
    } cases[] = {
        { "cancel", kPhone, kPassword, [](Screen& screen) { return screen.tap("btnCancel"); } },
        { "set cancel", kNewPhone, kNewLoginPassword, [](Screen& screen) { return screen.tap("btnSetCancel"); } },
        { "outside", kPhone, kPassword, [](Screen& screen) { return screen.tapPoint(CGPointMake(5, 100)); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openOwner(c.phone, c.password);
        showPopup();
        ASSERT_TRUE(screen_.type("tfRealPwd", "123456"));
        ASSERT_TRUE(c.close(screen_));
        runFor(1);
        EXPECT_FALSE(popup());
        EXPECT_FALSE(screen_.find("tfRealPwd"));
        // Six digits were typed, yet no path sends them or tells the owner of a forgotten
        // password.
        EXPECT_EQ(requestCount("flow_extraction"), 0u);
        EXPECT_EQ(owner_->forgetTaps(), 0);
        owner_->navigationController()->popToRootViewControllerAnimated(false);
    }
}

TEST_F(PasswordViewControllerTest, PopupShownAgainAtOnceAfterADismissalWorks)
{
    openOwner();
    showPopup();
    ASSERT_TRUE(screen_.tap("btnCancel"));
    // Waits only the popup's own animation time, so pay is tapped right after the dismissal ends.
    runFor(SUPopupViewController::kAnimationDuration);
    ASSERT_TRUE(screen_.tap("btnPay"));
    runFor(1);
    ASSERT_TRUE(popup());
    // The navigation controller must hold exactly one popup, with none left from the dismissal.
    EXPECT_EQ(SUPopupViewController::popupViewControllers(*owner_->navigationController()).size(), 1u);
    submit(kTradePassword);
    EXPECT_FALSE(popup());
    // Nothing is left over the owner: its button takes a tap again.
    ASSERT_TRUE(screen_.tap("btnPay"));
    runFor(1);
    EXPECT_TRUE(popup());
}

// A user who forgot the trade password follows the popup's link: the popup closes, the
// forgotten-password screen for the trade password resets it with an SMS code and goes back to
// the owner, where the new password pays.
TEST_F(PasswordViewControllerTest, ForgotLinkResetsTheTradePasswordAndPayingGoesOnWithTheNewOne)
{
    constexpr const char* kNewTradePassword = "802469";
    openOwner();
    showPopup();
    ASSERT_TRUE(screen_.tap("ulvForgetPwd"));
    runFor(1);
    EXPECT_EQ(owner_->forgetTaps(), 1);
    EXPECT_FALSE(popup());
    // The reset screen is pushed on the owner's own stack, with the phone already filled in.
    auto reset = std::dynamic_pointer_cast<ForgetPasswordViewController>(screen_.visibleController());
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->type(), ForgetPasswordViewController::TradePassword);
    EXPECT_EQ(reset->navigationController(), owner_->navigationController());
    EXPECT_EQ(screen_.find<UITextField>("tfPhone")->text(), kPhone);

    typeSmsCode(kPhone);
    ASSERT_TRUE(screen_.type("tfNewPwd", kNewTradePassword));
    ASSERT_TRUE(screen_.type("tfConfirmPwd", kNewTradePassword));
    ASSERT_TRUE(screen_.tap("btnSubmit"));
    ASSERT_TRUE(waitFor([&] { return screen_.alert().has_value(); }));
    EXPECT_EQ(screen_.alert()->message, "密码修改成功");
    ASSERT_TRUE(screen_.tapAlertButton(0));
    runFor(1);
    // `loginflag` "2" marks the reset as one for the trade password.
    EXPECT_EQ(lastRequest("changepassword").field("loginflag"), "2");
    ASSERT_EQ(screen_.visibleController(), owner_);

    showPopup();
    submit(kNewTradePassword);
    EXPECT_FALSE(popup());
    EXPECT_EQ(lastRequest("flow_extraction").field("trade_pwd"), ServiceDigest::md5(kNewTradePassword));
}

// The button turns off at once and keeps its layout title until the first tick. It then counts 59
// after one second and 1 after 59 seconds. At 60 seconds it turns back on with the title "重新验证".
// The request carries the phone and type "0".
TEST_F(PasswordViewControllerTest, SettingAPasswordSendsItsCodeAndCountsDown)
{
    openOwner(kNewPhone, kNewLoginPassword);
    showPopup();
    ASSERT_TRUE(screen_.tap("btnVCode"));
    auto button = screen_.find<UIButton>("btnVCode");
    EXPECT_FALSE(button->isEnabled());
    ASSERT_TRUE(waitFor([&] { return screen_.describe().find("发送成功") != std::string::npos; }));
    auto sent = lastRequest("getmessagecode");
    EXPECT_EQ(sent.field("phone"), kNewPhone);
    EXPECT_EQ(sent.field("type"), "0");
    // Until the first tick the button shows its title of the layout.
    EXPECT_EQ(button->currentTitle(), "获取验证码");
    runFor(1);
    EXPECT_EQ(button->titleForState(UIControlStateDisabled), "59秒");
    runFor(58);
    EXPECT_EQ(button->titleForState(UIControlStateDisabled), "1秒");
    EXPECT_FALSE(button->isEnabled());
    runFor(1);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->titleForState(UIControlStateNormal), "重新验证");
}

TEST_F(PasswordViewControllerTest, FailedCodeRequestUnlocksTheButtonAtOnce)
{
    openOwner(kNewPhone, kNewLoginPassword);
    showPopup();
    // A status-229 reply turns the button back on at once. It shows "发送失败:" followed by the reply
    // text, which is gone three seconds later.
    service_.scriptNext("getmessagecode", ScriptedReply::withStatus(229, "用户不允许注册"));
    ASSERT_TRUE(screen_.tap("btnVCode"));
    auto button = screen_.find<UIButton>("btnVCode");
    ASSERT_TRUE(waitFor([&] { return button->isEnabled(); }));
    EXPECT_NE(screen_.describe().find("发送失败:用户不允许注册"), std::string::npos) << screen_.describe();
    runFor(3);
    EXPECT_EQ(screen_.describe().find("发送失败"), std::string::npos);
}

// The checks run in a fixed order: code empty, code unreadable, length, digits only, same as the
// login password, too simple. The first failure stops the rest, as "no code" with the pasted "1a"
// shows. Only the empty-code alert has a title, and no `changepassword` request is sent.
TEST_F(PasswordViewControllerTest, NewPasswordChecksStopAtTheFirstFailure)
{
    openOwner(kNewPhone, kNewLoginPassword);
    showPopup();
    struct Case {
        const char* name;
        const char* code;
        const char* pasted;
        std::optional<std::string> title;
        const char* message;
    } cases[] = {
        { "no code", "", "1a", "错误", "验证码不能为空" },
        { "unreadable code", "\xff\xfe", "1a", std::nullopt, ReadableText::kUnreadableText },
        { "short", "123456", "12345", std::nullopt, "交易密码必须为6位" },
        { "a letter", "123456", "12a4567", std::nullopt, "交易密码只能为0~9的数字" },
        { "a malformed byte", "123456", "\xff" "234567", std::nullopt, "交易密码只能为0~9的数字" },
        { "the login password", "123456", kNewLoginPassword, std::nullopt, "不能跟登录密码相同" },
        { "too simple", "123456", "123456", std::nullopt, "密码太简单" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(screen_.clearText("tfVCode"));
        ASSERT_TRUE(screen_.clearText("tfRealPwd"));
        ASSERT_TRUE(screen_.type("tfVCode", c.code));
        ASSERT_TRUE(screen_.paste("tfRealPwd", c.pasted));
        ASSERT_TRUE(screen_.tap("btnSet"));
        auto alert = screen_.alert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, c.title);
        EXPECT_EQ(alert->message, c.message);
        ASSERT_TRUE(screen_.tapAlertButton(0));
    }
    runFor(1);
    EXPECT_EQ(requestCount("changepassword"), 0u);
}

// A success sends the digest of the password with status "1" and sets the user's flag. "继续支付"
// turns the same popup into input mode, 180 high, with empty faces and the hidden field focused.
// The new password then pays.
TEST_F(PasswordViewControllerTest, SetPasswordThenGoOnPayingWithIt)
{
    setNewPassword("582047");
    auto alert = screen_.alert();
    EXPECT_EQ(alert->title, "交易密码设置成功!");
    EXPECT_EQ(alert->message, std::nullopt);
    EXPECT_EQ(alert->buttons, (std::vector<std::string> { "回到首页", "继续支付" }));
    auto changed = lastRequest("changepassword");
    EXPECT_EQ(changed.field("password"), ServiceDigest::md5("582047"));
    EXPECT_EQ(changed.field("status"), "1");
    EXPECT_TRUE(ZAVContext::sharedContext()->user()->isTranspwd());

    ASSERT_TRUE(screen_.tapAlertButton("继续支付"));
    EXPECT_EQ(labelText("lblTitle"), "请输入交易密码");
    EXPECT_EQ(popup()->view()->frame().size.height, 180);
    EXPECT_TRUE(screen_.find("viewInput"));
    EXPECT_FALSE(screen_.find("viewSet"));
    EXPECT_EQ(faces(), "");
    EXPECT_TRUE(screen_.find<UITextField>("tfPwd1")->isSecureTextEntry());
    EXPECT_TRUE(screen_.find<UITextField>("tfRealPwd")->isEditing());
    EXPECT_EQ(screen_.find<UITextField>("tfRealPwd")->text(), "");

    submit("582047");
    EXPECT_EQ(lastRequest("flow_extraction").field("trade_pwd"), ServiceDigest::md5("582047"));
}

// "回到首页" closes only the popup; the owner stays on top and nothing is paid.
TEST_F(PasswordViewControllerTest, SetPasswordThenBackHomeJustClosesThePopup)
{
    setNewPassword("582047");
    ASSERT_TRUE(screen_.tapAlertButton("回到首页"));
    runFor(1);
    EXPECT_FALSE(popup());
    EXPECT_EQ(screen_.visibleController(), owner_);
    EXPECT_EQ(requestCount("flow_extraction"), 0u);
}

// The same code and password are sent three times. The unscripted "000000" is refused as a wrong
// code, a 230 reply has fixed text in place of its own, and 209 offers registration. No busy
// indicator is left when an alert shows, and the user's flag stays unset.
TEST_F(PasswordViewControllerTest, SettingFailuresShowTheReplyOrOfferRegistration)
{
    openOwner(kNewPhone, kNewLoginPassword);
    showPopup();
    struct Case {
        const char* name;
        std::optional<ScriptedReply> reply;
        std::optional<std::string> title;
        std::optional<std::string> message;
    } cases[] = {
        { "wrong code", std::nullopt, std::nullopt, "验证码错误" },
        { "same as the login password", ScriptedReply::withStatus(230, "x"), std::nullopt, "登录密码和交易密码一致了" },
        { "not registered", ScriptedReply::withStatus(209, "x"), "该用户未注册", "马上注册?" },
    };
    ASSERT_TRUE(screen_.type("tfVCode", "000000"));
    ASSERT_TRUE(screen_.paste("tfRealPwd", "582047"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply)
            service_.scriptNext("changepassword", *c.reply);
        ASSERT_TRUE(screen_.tap("btnSet"));
        ASSERT_TRUE(waitFor([&] { return screen_.alert().has_value(); }));
        auto alert = screen_.alert();
        EXPECT_EQ(alert->title, c.title);
        EXPECT_EQ(alert->message, c.message);
        EXPECT_EQ(screen_.describe().find("busy"), std::string::npos);
        // Taps the last button of each alert; for the 209 reply, that tap presents the
        // registration.
        ASSERT_TRUE(screen_.tapAlertButton(alert->buttons.back()));
        runFor(1);
    }
    // "好的" of the last alert offered the registration over the tabs.
    auto presented = ZAVPageFlow::sharedPageflow()->tabController()->presentedViewController();
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->sceneIdentifier(), "RegisterNavigationController");
    EXPECT_FALSE(ZAVContext::sharedContext()->user()->isTranspwd());
}

}
}
