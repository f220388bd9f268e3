/*
 * Drives the login screen through three modes held in loginType_, with applyLoginType deriving
 * every visible setting from the mode and isAfterForgetPattern_ once the view has loaded.
 * viewDidLoad wires the field delegates, the SMS-code button and the links, switches the shared
 * context's remember and auto-login options on, fills the fields from the context and then applies
 * the mode. onLoginClicked checks the fields and calls the service's login. On success,
 * loginSucceeded hands the user to the page flow, records the login in the shared context, posts
 * the account-switch notification, and then either dismisses the login stack or pushes the gesture
 * set-up. isAfterForgetPattern_ changes the toggle cycle, the locking of the phone field and which
 * of those two ways the login ends.
 */
#include "account/LoginViewController.h"

#include "account/AccountRules.h"
#include "account/LinkAction.h"
#include "account/ReadableText.h"
#include "core/api/ZAVApi.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/ZAVUiUtils.h"
#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"
#include "shared_utils/foundation/SUStringUtils.h"
#include "shared_utils/ui/SUAlertUtils.h"
#include "shared_utils/ui/UIViewController+SUProcessView.h"

namespace {

// The only service code taken as success, and only when cameWithResult also accepts the returned
// user.
constexpr int32_t kLoginSucceeded = 200;
constexpr const char* kUserPasswordPlaceholder = "请输入6~8位密码";
constexpr const char* kRandomPasswordPlaceholder = "请输入随机密码";
constexpr const char* kToRandomTitle = "随机密码";
constexpr const char* kToUserPasswordTitle = "用户密码";
constexpr const char* kLoginTitle = "立即登录";
constexpr const char* kSubmitTitle = "提交";
constexpr const char* kLoginScreenTitle = "登录";
constexpr const char* kForgottenGestureTitle = "忘记手势";
constexpr const char* kUserNameKeyword = "用户名";
constexpr const char* kPasswordKeyword = "密码";
constexpr const char* kRegisterSegue = "segue_register";
constexpr const char* kForgetPasswordSegue = "segue_forget_pwd";

// The password icon offers the other kind of password.
struct PasswordIcon {
    const char* image;
    const char* highlighted;
};
// Shown while the mode is UserPassword; kUserPasswordIcon is shown in the random-password and
// forgotten-gesture modes.
constexpr PasswordIcon kSmsPasswordIcon { "icon_sms_pwd.png", "icon_sms_pwd_hi.png" };
constexpr PasswordIcon kUserPasswordIcon { "icon_pwd.png", "icon_pwd_hi.png" };

// Outlets are weak, so a view that is already released is skipped.
template <class View>
void setHidden(const std::weak_ptr<View>& view, bool hidden)
{
    if (auto shown = view.lock())
        shown->setHidden(hidden);
}

}

// The flag is set before the mode, so the applyLoginType that setLoginType may run already sees
// isAfterForgetPattern_ when it fills the password and enables the phone field.
void LoginViewController::setAfterForgottenGesture()
{
    setIsAfterForgetPattern(true);
    setLoginType(ForgottenGesture);
}

void LoginViewController::setLoginType(LoginType loginType)
{
    loginType_ = loginType;
    // Before the view loads, the outlets may not exist yet, so the mode is only stored here and
    // viewDidLoad applies it as its last step.
    if (isViewLoaded())
        applyLoginType();
}

LoginViewController::LoginType LoginViewController::effectiveType() const
{
    // Example: a stored 5 behaves as ForgottenGesture here, while onLoginClicked reads loginType_
    // directly, so only an exact 1 sends an SMS-mode login.
    return loginType_ == UserPassword || loginType_ == RandomPassword ? loginType_ : ForgottenGesture;
}

void LoginViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    auto self = sharedAs<LoginViewController>();
    // onGetVCodeClicked uses vcode_ without a null check, so it relies on this line having run
    // first.
    vcode_ = kovaline::SmsCodeButton::create(kovaline::SmsCodePolicy::login(), self, outlets_.btnVCode.lock());

    ZAVUiUtils::upgradeToScrollView(*this);
    for (const auto& field : { outlets_.tfUsername.lock(), outlets_.tfPwd.lock() }) {
        if (field)
            field->setDelegate(self);
    }
    if (auto random = outlets_.btnRamdom.lock()) {
        random->addTarget(self, &LoginViewController::onBtnSelected, UIControlEventTouchDown);
        // A release outside clears the highlight; onRandomClicked clears it itself when it toggles
        // the mode.
        random->addTarget(self, &LoginViewController::onBtnUnSelected, UIControlEventTouchUpOutside);
    }
    connectLinks();

    auto context = ZAVContext::sharedContext();
    // Both options are switched on at every load, whatever the context held before, and the two
    // check-box images are highlighted to match.
    context->setRememberPwd(true);
    context->setAutoLogin(true);
    for (const auto& box : { outlets_.imgRemPwd.lock(), outlets_.imgAutoLogin.lock() }) {
        if (box)
            box->setHighlighted(true);
    }
    if (auto phone = outlets_.tfUsername.lock())
        phone->setText(context->loginPhone().value_or(""));
    // The stored password goes in before applyLoginType, which then clears it for the
    // non-user-password modes or after a forgotten pattern.
    if (auto password = outlets_.tfPwd.lock())
        password->setText(context->loginPwd());
    applyLoginType();
}

void LoginViewController::connectLinks()
{
    auto self = sharedAs<LoginViewController>();
    kovaline::connectLink(self, outlets_.ulRegister, &LoginViewController::onRegClicked);
    kovaline::connectLink(self, outlets_.ulForgetPwd, &LoginViewController::onForgetPwdClicked);
}

void LoginViewController::applyLoginType()
{
    auto type = effectiveType();
    auto context = ZAVContext::sharedContext();
    auto phone = outlets_.tfUsername.lock();
    auto password = outlets_.tfPwd.lock();
    if (password) {
        password->setPlaceholder(type == UserPassword ? kUserPasswordPlaceholder : kRandomPasswordPlaceholder);
        // The random and forgotten-gesture modes always start with an empty password. The
        // user-password mode refills it only while remember is on, and with the empty text after a
        // forgotten pattern; otherwise the current text stays.
        if (type != UserPassword)
            password->setText("");
        else if (context->rememberPwd())
            password->setText(isAfterForgetPattern_ ? std::string() : context->loginPwd());
    }
    // After a forgotten pattern, the phone is locked in user-password mode as well. In
    // forgotten-gesture mode, it is reloaded from the context and locked, so the proof is for the
    // last logged-in phone.
    if (phone && type == UserPassword)
        phone->setEnabled(!isAfterForgetPattern_);
    if (phone && type == ForgottenGesture) {
        phone->setText(context->loginPhone().value_or(""));
        phone->setEnabled(false);
    }
    // The SMS-code button shows in the random-password and forgotten-gesture modes only.
    setHidden(outlets_.btnVCode, type == UserPassword);
    if (auto random = outlets_.btnRamdom.lock())
        random->setTitle(type == UserPassword ? kToRandomTitle : kToUserPasswordTitle, UIControlStateNormal);
    if (auto icon = outlets_.imgPwd.lock()) {
        const auto& images = type == UserPassword ? kSmsPasswordIcon : kUserPasswordIcon;
        icon->setImage(UIImage::imageNamed(images.image));
        icon->setHighlightedImage(UIImage::imageNamed(images.highlighted));
    }
    // The remember and auto-login boxes belong to the user-password mode alone.
    bool boxesHidden = type != UserPassword;
    setHidden(outlets_.imgRemPwd, boxesHidden);
    setHidden(outlets_.btnRemPwd, boxesHidden);
    setHidden(outlets_.imgAutoLogin, boxesHidden);
    setHidden(outlets_.btnAutoLogin, boxesHidden);
    // The register and forgot links, with their tip and separator, go away only in
    // forgotten-gesture mode.
    bool linksHidden = type == ForgottenGesture;
    setHidden(outlets_.tipImageView, linksHidden);
    setHidden(outlets_.orLabel, linksHidden);
    setHidden(outlets_.ulRegister, linksHidden);
    setHidden(outlets_.ulForgetPwd, linksHidden);
    if (auto login = outlets_.btnLogin.lock())
        login->setTitle(type == ForgottenGesture ? kSubmitTitle : kLoginTitle, UIControlStateNormal);
    setTitle(type == ForgottenGesture ? kForgottenGestureTitle : kLoginScreenTitle);
}

void LoginViewController::onRandomClicked(UIControl&)
{
    if (auto icon = outlets_.imgPwd.lock())
        icon->setHighlighted(false);
    // Example: normally the toggle goes UserPassword to RandomPassword and back. After a forgotten
    // pattern it goes UserPassword to ForgottenGesture and back, so RandomPassword is never
    // reached from there.
    auto type = effectiveType();
    if (isAfterForgetPattern_)
        setLoginType(type == UserPassword ? ForgottenGesture : UserPassword);
    else
        setLoginType(type == UserPassword ? RandomPassword : UserPassword);
}

void LoginViewController::onBtnSelected(UIControl&)
{
    if (auto icon = outlets_.imgPwd.lock())
        icon->setHighlighted(true);
}

void LoginViewController::onBtnUnSelected(UIControl&)
{
    if (auto icon = outlets_.imgPwd.lock())
        icon->setHighlighted(false);
}

void LoginViewController::onRemPwdClicked(UIControl&)
{
    auto context = ZAVContext::sharedContext();
    // The check-box image is set from the context after the flip, so it always shows the stored
    // value.
    context->setRememberPwd(!context->rememberPwd());
    if (auto box = outlets_.imgRemPwd.lock())
        box->setHighlighted(context->rememberPwd());
}

void LoginViewController::onAutoLoginClicked(UIControl&)
{
    auto context = ZAVContext::sharedContext();
    context->setAutoLogin(!context->autoLogin());
    if (auto box = outlets_.imgAutoLogin.lock())
        box->setHighlighted(context->autoLogin());
}

void LoginViewController::onRegClicked()
{
    performSegueWithIdentifier(kRegisterSegue, shared_from_this());
}

void LoginViewController::onForgetPwdClicked()
{
    performSegueWithIdentifier(kForgetPasswordSegue, shared_from_this());
}

void LoginViewController::onBackClicked()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    // With fewer than two controllers, this screen is the stack's root, so the whole stack is
    // dismissed; otherwise only this screen is popped.
    if (navigation->viewControllers().size() < 2)
        navigation->dismissViewControllerAnimated(true);
    else
        navigation->popViewControllerAnimated(true);
}

void LoginViewController::onGetVCodeClicked(UIControl&)
{
    auto phone = outlets_.tfUsername.lock();
    // Nothing is sent when the phone field is gone or alertIfPhoneBlank returns true. The
    // navigation controller's view is the host when there is one, otherwise this screen's view.
    if (!phone || kovaline::AccountRules::alertIfPhoneBlank(*phone))
        return;
    auto navigation = navigationController();
    vcode_->send(phone->text(), navigation ? navigation->view() : view());
}

void LoginViewController::onLoginClicked(UIControl&)
{
    auto phone = outlets_.tfUsername.lock();
    auto password = outlets_.tfPwd.lock();
    // The fields and their keyword names are passed in matching order.
    if (!phone || !password || !SUAlertUtils::check({ phone, password }, { kUserNameKeyword, kPasswordKeyword }))
        return;
    if (!kovaline::ReadableText::check({ phone->text(), password->text() }))
        return;
    bool smsMode = loginType_ == RandomPassword;
    auto self = sharedAs<LoginViewController>();
    SUProcessView::showProcessViewToWindow(self);
    // The lambda captures a copy of the typed text, so loginSucceeded gets the value that was
    // sent. The strong capture of self keeps the screen alive until the reply.
    auto typed = password->text();
    std::make_shared<ZAVApi>()->login(phone->text(), typed, smsMode, false, kNoSession,
        [self, typed, smsMode](int32_t code, const std::optional<std::string>& message, std::shared_ptr<ZAVLoginInfo> user) {
            SUProcessView::hideProcessView(*self);
            // A success with an accepted user finishes the login, and the time-billed status gets
            // its own alert. Any other result, including 200 without an accepted user, alerts the
            // service's message.
            if (code == kLoginSucceeded && kovaline::AccountRules::cameWithResult(user)) {
                self->loginSucceeded(user, typed, smsMode);
                return;
            }
            if (code == kovaline::AccountRules::kTimeBilledStatus) {
                kovaline::AccountRules::alertTimeBilled();
                return;
            }
            SUAlertUtils::alert(message, std::nullopt);
        });
}

void LoginViewController::loginSucceeded(const std::shared_ptr<ZAVLoginInfo>& user, const std::string& password, bool smsMode)
{
    // The third argument is true for a password login and false for SMS; in SMS mode, the typed
    // code is also stored as the context's vcode.
    ZAVPageFlow::sharedPageflow()->loginFlowWithUser(user, password, !smsMode);
    auto context = ZAVContext::sharedContext();
    context->setHasLogin(true);
    if (smsMode)
        context->setVcode(password);
    NSNotificationCenter::defaultCenter()->postNotificationName(kSwitchAccountNotification, shared_from_this());
    auto navigation = navigationController();
    // An existing pattern ends the login by dismissing the stack. With no pattern, or after a
    // forgotten one, the gesture set-up is pushed and told which of the two cases it is.
    if (context->hasPatternPwd() && !isAfterForgetPattern_) {
        if (navigation)
            navigation->dismissViewControllerAnimated(true);
        return;
    }
    ZAVPageFlow::sharedPageflow()->pushGestureSetAfterLogin(navigation, isAfterForgetPattern_);
}

bool LoginViewController::textField(UITextField& field, NSRange range, const std::string& replacement)
{
    // Example: every field but the password field uses kPhoneLength. The password field uses the
    // random-password length only in RandomPassword mode, and the login-password length otherwise,
    // ForgottenGesture included.
    auto limit = kovaline::AccountRules::kPhoneLength;
    if (&field == outlets_.tfPwd.lock().get())
        limit = effectiveType() == RandomPassword ? kovaline::AccountRules::kRandomPasswordLength
                                                  : kovaline::AccountRules::kLoginPasswordLength;
    return kovaline::AccountRules::allowsEdit(field, range, replacement, limit);
}

bool LoginViewController::textFieldShouldReturn(UITextField& field)
{
    field.resignFirstResponder();
    return true;
}
