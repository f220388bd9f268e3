/*
 * Runs the change-password screen. `viewDidLoad` makes the SMS code button with the
 * change-password policy and wires the delegates and change targets. `type_` is the state the
 * methods share: the segmented control sets it, and it selects the keyboards, the validation, the
 * kind sent to the service and the countdown kind. Submit runs the shared form checks with this
 * screen's `formError`, sends the change and passes the reply to
 * `AccountRules::answerPasswordChange`. The kind and the typed password are copied into the
 * request callback, so changing the kind while waiting does not change how the reply is applied.
 */
#include "account/ChangePwdViewController.h"

#include "account/AccountRules.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/ZAVUiUtils.h"
#include "platform/foundation/Utf16.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScrollView.h"
#include "shared_utils/ui/UIViewController+SUProcessView.h"

namespace {

using kovaline::AccountRules;

constexpr const char* kTradeMismatchText = "两次输入的交易密码不一致";
constexpr const char* kTooSimpleText = "密码太简单";

// Fields that are gone are skipped.
void setKeyboards(std::initializer_list<std::weak_ptr<UITextField>> fields, UIKeyboardType keyboard)
{
    for (const auto& field : fields) {
        if (auto shown = field.lock())
            shown->setKeyboardType(keyboard);
    }
}

void empty(std::initializer_list<std::weak_ptr<UITextField>> fields)
{
    for (const auto& field : fields) {
        if (auto shown = field.lock())
            shown->setText("");
    }
}

// A field that is gone reads as the empty text.
std::string text(const std::weak_ptr<UITextField>& field)
{
    auto shown = field.lock();
    return shown ? shown->text() : std::string();
}

}

void ChangePwdViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    auto self = sharedAs<ChangePwdViewController>();
    // `vcode_` is made first, because `switchToKind` below and later `send` need it. The button
    // outlet is locked once, at this point.
    vcode_ = kovaline::SmsCodeButton::create(kovaline::SmsCodePolicy::changePassword(), self, outlets_.btnVCode.lock());
    if (auto scroll = ZAVUiUtils::upgradeToScrollView(*this))
        scroll->setScrollEnabled(false);
    // The screen is the delegate of all four fields, so each of them gets the form's length
    // limits.
    for (const auto& field : { outlets_.tfPhone, outlets_.tfVCode, outlets_.tfPwd, outlets_.tfComfirmPwd }) {
        if (auto shown = field.lock())
            shown->setDelegate(self);
    }
    auto user = ZAVContext::sharedContext()->user();
    if (auto phone = outlets_.tfPhone.lock())
        phone->setText(user ? user->phone().value_or("") : std::string());
    if (auto code = outlets_.tfVCode.lock())
        code->addTarget(self, &ChangePwdViewController::verificationCodeTextFieldDidChanged, UIControlEventEditingChanged);
    if (auto kinds = outlets_.scPwdType.lock())
        kinds->addTarget(self, &ChangePwdViewController::onPwdTypeChanged, UIControlEventValueChanged);
    // Starts on the login kind. The length limits read the control's selected segment directly,
    // while the checks read `type_`. The two agree once `onPwdTypeChanged` has run.
    type_ = LoginPassword;
    vcode_->switchToKind(type_);
}

bool ChangePwdViewController::isTradeSegment() const
{
    auto kinds = outlets_.scPwdType.lock();
    return kinds && kinds->selectedSegmentIndex() == kTradeSegment;
}

void ChangePwdViewController::onPwdTypeChanged(UIControl&)
{
    // Editing ends before the fields are emptied, so no field is left mid-edit with its text gone.
    view()->endEditing(true);
    empty({ outlets_.tfPwd, outlets_.tfComfirmPwd, outlets_.tfVCode });
    auto kinds = outlets_.scPwdType.lock();
    // With no segment selected, `type_` keeps its old kind. The fields are still emptied, and the
    // countdown is switched to the old kind.
    auto segment = kinds ? kinds->selectedSegmentIndex() : UISegmentedControl::kNoSegment;
    if (segment == kTradeSegment) {
        type_ = TradePassword;
        setKeyboards({ outlets_.tfPwd, outlets_.tfComfirmPwd }, UIKeyboardType::NumberPad);
    } else if (segment == kLoginSegment) {
        type_ = LoginPassword;
        setKeyboards({ outlets_.tfPwd, outlets_.tfComfirmPwd }, UIKeyboardType::Default);
    }
    vcode_->switchToKind(type_);
}

// Runs after each edit, so a non-digit typed at the end of the code is dropped at once.
void ChangePwdViewController::verificationCodeTextFieldDidChanged(UIControl&)
{
    if (auto code = outlets_.tfVCode.lock())
        AccountRules::filterDigits(*code);
}

void ChangePwdViewController::onLookPwd(UIControl&)
{
    AccountRules::toggleSecureEntry(outlets_.tfPwd);
}

void ChangePwdViewController::onLookPwdComfirm(UIControl&)
{
    AccountRules::toggleSecureEntry(outlets_.tfComfirmPwd);
}

void ChangePwdViewController::onVCodeClicked(UIControl&)
{
    auto phone = outlets_.tfPhone.lock();
    if (!phone || AccountRules::alertIfPhoneBlank(*phone))
        return;
    auto navigation = navigationController();
    // The countdown belongs to the current kind. The progress view goes on the navigation
    // controller's view when there is one.
    vcode_->send(phone->text(), navigation ? navigation->view() : view(), type_);
}

// The order differs from `AccountRules::tradePasswordRefusal`: digits come before length, and the
// match comes before the login comparison. Example: "12a" gets the digits text and empties both
// password fields, while "12345" gets the length text.
std::optional<std::string> ChangePwdViewController::tradePasswordError(const std::string& password, const std::string& confirmation)
{
    if (!AccountRules::holdsOnlyDigits(password)) {
        empty({ outlets_.tfPwd, outlets_.tfComfirmPwd });
        return AccountRules::kTradeDigitsText;
    }
    if (kovaline::utf16Length(password) != AccountRules::kTradePasswordLength)
        return AccountRules::kTradeLengthText;
    if (password != confirmation)
        return kTradeMismatchText;
    if (password == ZAVContext::sharedContext()->loginPwd())
        return AccountRules::kSameAsLoginText;
    return std::nullopt;
}

// Reads the fields directly rather than the submitted form. The order is: the phone, then the
// kind's own checks, then the strength check, which both kinds get.
std::optional<std::string> ChangePwdViewController::formError()
{
    if (auto refusal = AccountRules::phoneRefusal(text(outlets_.tfPhone)))
        return refusal;
    auto password = text(outlets_.tfPwd);
    auto confirmation = text(outlets_.tfComfirmPwd);
    auto refusal = type_ == TradePassword ? tradePasswordError(password, confirmation)
                                          : AccountRules::loginPasswordRefusal(password, confirmation);
    if (refusal)
        return refusal;
    if (!ZAVApiUtil::checkPassword(password))
        return kTooSimpleText;
    return std::nullopt;
}

void ChangePwdViewController::onSubmitClicked(UIControl&)
{
    // The callback ignores the form it is given. It runs inside `submittedPasswordForm`, while
    // `this` is still in use.
    auto form = AccountRules::submittedPasswordForm(outlets_.tfPhone, outlets_.tfVCode, outlets_.tfPwd,
        outlets_.tfComfirmPwd, [this](const AccountRules::PasswordForm&) { return formError(); });
    if (!form)
        return;
    auto self = sharedAs<ChangePwdViewController>();
    // The progress view shown here is hidden in `answered`, whatever the reply is.
    SUProcessView::showProcessViewToWindow(self);
    auto type = type_;
    auto typed = form->password->text();
    std::make_shared<ZAVApi>()->changepassword(form->phone->text(), form->code->text(), typed, type,
        [self, type, typed](int32_t code, const std::optional<std::string>& message, std::nullptr_t) {
            self->answered(code, message, type, typed);
        });
}

void ChangePwdViewController::answered(int32_t code, const std::optional<std::string>& message, int32_t type,
    const std::string& password)
{
    SUProcessView::hideProcessView(*this);
    // On success, a login kind gives the new password to the page flow, and a trade kind marks the
    // session's user as having a trade password.
    AccountRules::answerPasswordChange(sharedController(), code, message, AccountRules::kRegisterAtOnceMessage, [type, password] {
        if (type != TradePassword) {
            ZAVPageFlow::sharedPageflow()->changeLoginPassword(password);
            return;
        }
        if (auto user = ZAVContext::sharedContext()->user())
            user->setIsTranspwd(true);
    });
}

bool ChangePwdViewController::textField(UITextField& field, NSRange range, const std::string& replacement)
{
    return AccountRules::allowsPasswordFormEdit(field, range, replacement, outlets_.tfVCode, outlets_.tfPwd,
        outlets_.tfComfirmPwd, isTradeSegment());
}

bool ChangePwdViewController::textFieldShouldReturn(UITextField& field)
{
    // The return key only ends editing in that field. It does not move to the next field or
    // submit.
    field.resignFirstResponder();
    return true;
}
