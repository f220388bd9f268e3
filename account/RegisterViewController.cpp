/*
 * Runs the registration form. Loading the view wires the fields, links and code button, and
 * collapses the password tips; the terms box gates the submit button. The code tap and the submit
 * both ask the service about the phone through queryPhone, whose answer runs sendCode or
 * registerUser only for an effective number that is not yet registered. A successful registration
 * logs in through the page flow, then continueAfterRegistration pushes the gesture set-up,
 * dismisses the stack or stays. Requests in flight hold the controller strongly, so their answers
 * find it even after the screen has closed.
 */
#include "account/RegisterViewController.h"

#include "account/AccountRules.h"
#include "account/LinkAction.h"
#include "account/ReadableText.h"
#include "account/ZAVGestureLockViewController.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVCheckPhoneResult.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/ZAVTheme.h"
#include "core/shell/ZAVUiUtils.h"
#include "platform/uikit/UINavigationController.h"
#include "shared_utils/foundation/SUStringUtils.h"
#include "shared_utils/ui/SUAlertUtils.h"
#include "shared_utils/ui/UIViewController+SUProcessView.h"

namespace {

using kovaline::AccountRules;

// Status of a successful registration reply; success also needs a login info with a session.
constexpr int32_t kRegistered = 200;
constexpr const char* kAgreedTitle = "√";
constexpr const char* kNotAgreedTitle = " ";
constexpr double kDisabledWhite = 0.5;
constexpr const char* kNotOperatorText = "该用户不是Tessaro用户";
constexpr const char* kAlreadyRegisteredText = "该用户已经注册";
constexpr const char* kRegisteredText = "恭喜，注册成功";
constexpr const char* kGestureLockScene = "ZAVGestureLockViewController";

// Changes only the height of the tips' frame and keeps its origin and width; does nothing once the
// view is gone.
void setTipsHeight(const std::weak_ptr<UIView>& tips, double height)
{
    auto shown = tips.lock();
    if (!shown)
        return;
    auto frame = shown->frame();
    frame.size.height = height;
    shown->setFrame(frame);
}

}

void RegisterViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    auto self = sharedAs<RegisterViewController>();
    vcode_ = kovaline::SmsCodeButton::create(kovaline::SmsCodePolicy::registration(), self, outlets_.btnVCode.lock());
    ZAVUiUtils::upgradeToScrollView(*this);
    // The height from the layout must be read before the collapse below, or reopening the tips
    // would restore 0.
    if (auto tips = outlets_.pwdTips.lock())
        orgTipsHeight_ = tips->frame().size.height;
    setTipsHeight(outlets_.pwdTips, 0);
    for (const auto& field : { outlets_.tfNickName, outlets_.tfPhone, outlets_.tfVCode, outlets_.tfPwd, outlets_.tfComfirmPwd }) {
        if (auto shown = field.lock())
            shown->setDelegate(self);
    }
    auto user = ZAVContext::sharedContext()->user();
    // Prefills the logged-in user's phone, or empty text when there is no user or no phone.
    if (auto phone = outlets_.tfPhone.lock())
        phone->setText(user ? user->phone().value_or("") : std::string());
    kovaline::connectLink(self, outlets_.ulTerms, &RegisterViewController::onTermsClicked);
    kovaline::connectLink(self, outlets_.ulLoginExist, &RegisterViewController::onLoginExistClicked);
    // Draws the starting state: with disagree_ false the box is blank and submit is gray and
    // disabled.
    checkSubmitButtonStatus();
}

void RegisterViewController::checkSubmitButtonStatus()
{
    const auto& blue = ZAVTheme::sharedTheme()->ZAVBlue();
    if (auto agree = outlets_.btnAgree.lock()) {
        // Only when disagree_ is true does the box show the mark and blue, and only then does
        // submit take taps.
        agree->setTitle(disagree_ ? kAgreedTitle : kNotAgreedTitle, UIControlStateNormal);
        agree->setBackgroundColor(disagree_ ? blue : UIColor::whiteColor());
    }
    if (auto submit = outlets_.btnSubmit.lock()) {
        submit->setBackgroundColor(disagree_ ? blue : UIColor::colorWithWhite(kDisabledWhite, 1));
        submit->setEnabled(disagree_);
        submit->setUserInteractionEnabled(disagree_);
    }
}

void RegisterViewController::onAgreeClicked(UIControl&)
{
    disagree_ = !disagree_;
    checkSubmitButtonStatus();
}

void RegisterViewController::autoSaveStateChanged(UIControl&)
{
    auto toggle = outlets_.autoSaveData.lock();
    if (!toggle)
        return;
    // The confirmation may answer later, so the switch is held weakly and its tapped state is
    // captured now; a refusal turns it back to the opposite of that state.
    std::weak_ptr<UISwitch> weakToggle = toggle;
    bool switchedOn = toggle->isOn();
    AccountRules::confirmTransferChange(switchedOn, [weakToggle, switchedOn](bool confirmed) {
        auto toggle = weakToggle.lock();
        if (!toggle)
            return;
        if (!confirmed)
            toggle->setOn(!switchedOn, true);
        // The state travels with the registration; a logged-in user keeps it meanwhile.
        if (auto user = ZAVContext::sharedContext()->user())
            user->setAutotrans(toggle->isOn());
    });
}

void RegisterViewController::onLookPwd(UIControl&)
{
    AccountRules::toggleSecureEntry(outlets_.tfPwd);
}

void RegisterViewController::onLookPwdComfirm(UIControl&)
{
    AccountRules::toggleSecureEntry(outlets_.tfComfirmPwd);
}

void RegisterViewController::onLoginExistClicked()
{
    if (auto navigation = navigationController())
        navigation->popToRootViewControllerAnimated(true);
}

void RegisterViewController::onTermsClicked()
{
    performSegueWithIdentifier(kTermsSegue, shared_from_this());
}

std::string RegisterViewController::text(const std::weak_ptr<UITextField>& field) const
{
    auto shown = field.lock();
    return shown ? shown->text() : std::string();
}

void RegisterViewController::queryPhone(std::function<void(RegisterViewController&)> proceed)
{
    // Shows the process view, and the captured self keeps the controller alive until the service
    // answers. proceed is a member such as sendCode, called on this controller.
    auto self = sharedAs<RegisterViewController>();
    SUProcessView::showProcessViewToWindow(self);
    std::make_shared<ZAVApi>()->varify_phone_query(text(outlets_.tfPhone),
        [self, proceed = std::move(proceed)](int32_t code, const std::optional<std::string>& message,
            std::shared_ptr<ZAVCheckPhoneResult> result) { self->phoneAnswered(code, message, result, proceed); });
}

void RegisterViewController::phoneAnswered(int32_t code, const std::optional<std::string>& message,
    const std::shared_ptr<ZAVCheckPhoneResult>& result, const std::function<void(RegisterViewController&)>& proceed)
{
    // The process view is hidden before any branch, so every outcome clears it.
    SUProcessView::hideProcessView(*this);
    // Negative codes are failures: the negated time-billed status gets its own alert, and any
    // other code shows the reply's message.
    if (code < 0) {
        if (code == -AccountRules::kTimeBilledStatus)
            AccountRules::alertTimeBilled();
        else
            SUAlertUtils::alert(message, std::nullopt);
        return;
    }
    // A missing result counts the same as a number that is not effective.
    if (!result || !result->isEffective()) {
        SUAlertUtils::alertWithTitle(std::string(), kNotOperatorText);
        return;
    }
    // A flux user already has an account, so neither the code nor the registration goes ahead.
    if (result->isFluxUser()) {
        SUAlertUtils::alertWithTitle(std::string(), kAlreadyRegisteredText);
        return;
    }
    proceed(*this);
}

void RegisterViewController::onVCodeClicked(UIControl&)
{
    auto phone = outlets_.tfPhone.lock();
    // Stops when the phone outlet is gone or the blank check answers true, so the service is asked
    // only about a non-blank number.
    if (!phone || AccountRules::alertIfPhoneBlank(*phone))
        return;
    queryPhone(&RegisterViewController::sendCode);
}

void RegisterViewController::sendCode()
{
    auto navigation = navigationController();
    // Short messages show over the navigation view when there is one, else over this screen's
    // view.
    vcode_->send(text(outlets_.tfPhone), navigation ? navigation->view() : view());
}

std::optional<std::string> RegisterViewController::formError() const
{
    // The phone check wins: a bad phone together with a mismatched confirmation reports only the
    // phone.
    if (auto refusal = AccountRules::phoneRefusal(text(outlets_.tfPhone)))
        return refusal;
    return AccountRules::loginPasswordRefusal(text(outlets_.tfPwd), text(outlets_.tfComfirmPwd));
}

void RegisterViewController::onSubmitClicked(UIControl&)
{
    auto form = AccountRules::submittedPasswordForm(outlets_.tfPhone, outlets_.tfVCode, outlets_.tfPwd,
        outlets_.tfComfirmPwd, [this](const AccountRules::PasswordForm&) { return formError(); });
    // The nickname's readability is checked only once the form came back.
    if (!form || !kovaline::ReadableText::check(text(outlets_.tfNickName)))
        return;
    // A password that breaks the rules opens the tips instead of an alert; they stay open.
    if (!ZAVApiUtil::checkPassword(form->password->text())) {
        setTipsHeight(outlets_.pwdTips, orgTipsHeight_);
        return;
    }
    // The phone is asked about again right before registering, even when the code was already sent
    // to it.
    queryPhone(&RegisterViewController::registerUser);
}

void RegisterViewController::registerUser()
{
    auto self = sharedAs<RegisterViewController>();
    SUProcessView::showProcessViewToWindow(self);
    // The monthly transfer flag goes out false when the switch outlet is gone.
    auto toggle = outlets_.autoSaveData.lock();
    auto password = text(outlets_.tfPwd);
    // The typed password is copied into the callback, so the login after success uses the text
    // that was registered and not what the field holds by then.
    std::make_shared<ZAVApi>()->regist(text(outlets_.tfPhone), text(outlets_.tfVCode), password, std::string(),
        text(outlets_.tfNickName), toggle && toggle->isOn(),
        [self, password](int32_t code, const std::optional<std::string>& message, std::shared_ptr<ZAVLoginInfo> user) {
            self->registered(code, message, user, password);
        });
}

void RegisterViewController::registered(int32_t code, const std::optional<std::string>& message,
    const std::shared_ptr<ZAVLoginInfo>& user, const std::string& password)
{
    SUProcessView::hideProcessView(*this);
    // The client makes a login info with the typed phone from every reply; only one with a
    // session came from a reply with a result.
    if (code == kRegistered && user && SUStringUtils::isStringNotBlank(user->event_session())) {
        SUAlertUtils::alert(kRegisteredText, std::nullopt);
        ZAVPageFlow::sharedPageflow()->loginFlowWithUser(user, password, true);
        // The phone comes from the reply's login info, empty when it has none.
        continueAfterRegistration(user->phone().value_or(""));
        return;
    }
    // Here the time-billed status arrives positive, unlike the negated form in phoneAnswered.
    if (code == AccountRules::kTimeBilledStatus) {
        AccountRules::alertTimeBilled();
        return;
    }
    SUAlertUtils::alert(message, std::nullopt);
}

void RegisterViewController::continueAfterRegistration(const std::string& phone)
{
    auto context = ZAVContext::sharedContext();
    auto navigation = navigationController();
    if (!navigation)
        return;
    // Without a gesture on the service, the set-up screen is pushed on this stack; when the
    // storyboard or the cast yields nothing, the screen stays.
    if (!context->hasGesture()) {
        auto board = storyboard();
        auto lock = std::dynamic_pointer_cast<ZAVGestureLockViewController>(
            board ? board->instantiateViewControllerWithIdentifier(kGestureLockScene) : nullptr);
        if (!lock)
            return;
        lock->setType(kovaline::GestureLockMode::SetAfterRegistration);
        navigation->pushViewController(lock, true);
        return;
    }
    auto deviceUser = context->imsiUser();
    auto devicePhone = deviceUser ? deviceUser->phone() : std::nullopt;
    // With a gesture, the stack closes only when the device's user has a non-blank phone different
    // from the new one: device A with registered B dismisses, while A with A, or a blank device
    // phone, stays.
    if (SUStringUtils::isStringNotBlank(devicePhone) && *devicePhone != phone)
        navigation->dismissViewControllerAnimated(true);
}

bool RegisterViewController::textField(UITextField& field, NSRange range, const std::string& replacement)
{
    // The phone length is the default, so the phone field and any field not matched below use it.
    auto limit = AccountRules::kPhoneLength;
    // Fields are told apart by address against the locked outlets; a released outlet never
    // matches.
    if (&field == outlets_.tfNickName.lock().get())
        limit = AccountRules::kNicknameLength;
    else if (&field == outlets_.tfVCode.lock().get())
        limit = AccountRules::kSmsCodeLength;
    else if (&field == outlets_.tfPwd.lock().get() || &field == outlets_.tfComfirmPwd.lock().get())
        limit = AccountRules::kLoginPasswordLength;
    return AccountRules::allowsEdit(field, range, replacement, limit);
}

bool RegisterViewController::textFieldShouldReturn(UITextField& field)
{
    // Return only ends editing on this field; no other field is focused and nothing is submitted.
    field.resignFirstResponder();
    return true;
}
