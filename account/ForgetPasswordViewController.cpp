/*
 * Resets a login or trade password with the phone number and an SMS code. `type_` can be set
 * before or after the view loads, and it chooses the trade placeholder and keyboards, the digit
 * filter, the length limits and the checks. Each appearance with a non-blank phone asks the
 * service whether that phone is valid. Submit runs the shared form checks with `formError`, then
 * sends the reset. A successful login reset forgets the remembered password when the reset phone
 * is the login phone.
 */
#include "account/ForgetPasswordViewController.h"

#include "account/AccountRules.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/shell/ZAVUiUtils.h"
#include "platform/uikit/UINavigationController.h"
#include "shared_utils/foundation/SUStringUtils.h"
#include "shared_utils/ui/SUAlertUtils.h"
#include "shared_utils/ui/UIViewController+SUProcessView.h"

#include <nlohmann/json.hpp>

namespace {

using kovaline::AccountRules;

// A phone check that answers this code needs no alert.
constexpr int32_t kPhoneValid = 200;
constexpr const char* kTradePasswordPlaceholder = "请输入6位新密码";
constexpr const char* kResetTooSimpleText = "密码太简单";

}

void ForgetPasswordViewController::setType(int32_t type)
{
    // Before the view loads, the kind is only stored, and `viewDidLoad` applies it.
    type_ = type;
    if (isViewLoaded())
        applyType();
}

void ForgetPasswordViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    auto self = sharedAs<ForgetPasswordViewController>();
    // Uses the forgotten-password policy, so its countdown is separate from the change-password
    // screen's.
    vcode_ = kovaline::SmsCodeButton::create(kovaline::SmsCodePolicy::forgottenPassword(), self, outlets_.btnVCode.lock());

    // The scroll view that comes back is not used, so its scrolling stays as upgraded.
    ZAVUiUtils::upgradeToScrollView(*this);
    for (const auto& field : { outlets_.tfPhone, outlets_.tfVCode, outlets_.tfNewPwd, outlets_.tfConfirmPwd }) {
        if (auto shown = field.lock())
            shown->setDelegate(self);
    }
    auto user = ZAVContext::sharedContext()->user();
    if (auto phone = outlets_.tfPhone.lock())
        phone->setText(user ? user->phone().value_or("") : std::string());
    for (const auto& field : { outlets_.tfNewPwd, outlets_.tfConfirmPwd }) {
        if (auto shown = field.lock())
            shown->addTarget(self, &ForgetPasswordViewController::onPasswordEdited, UIControlEventEditingChanged);
    }
    applyType();
}

void ForgetPasswordViewController::applyType()
{
    // The login kind only enables the phone field. The trade placeholder and keyboards are set
    // only for the trade kind.
    if (!isTradePassword()) {
        if (auto phone = outlets_.tfPhone.lock())
            phone->setEnabled(true);
        return;
    }
    if (auto password = outlets_.tfNewPwd.lock())
        password->setPlaceholder(kTradePasswordPlaceholder);
    for (const auto& field : { outlets_.tfNewPwd, outlets_.tfConfirmPwd }) {
        if (auto shown = field.lock())
            shown->setKeyboardType(UIKeyboardType::DecimalPad);
    }
}

void ForgetPasswordViewController::viewWillAppear(bool animated)
{
    SUBaseViewController::viewWillAppear(animated);
    // A blank phone is nobody's: there is nothing to ask about it yet.
    auto phone = outlets_.tfPhone.lock();
    if (!phone || SUStringUtils::isStringBlank(phone->text()))
        return;
    // Every appearance sends a new request. The callback captures nothing from the screen, so its
    // alerts appear even after the screen has closed.
    std::make_shared<ZAVApi>()->varify_phone_valid(phone->text(),
        [](int32_t code, const std::optional<std::string>& message, const nlohmann::json&) {
            if (code == kPhoneValid)
                return;
            // This request reports time billing with the status negated. Example: −266 shows the
            // time-billing text, and any other code apart from 200 shows the service's message.
            if (code == -AccountRules::kTimeBilledStatus) {
                AccountRules::alertTimeBilled();
                return;
            }
            SUAlertUtils::alert(message, std::nullopt);
        });
}

void ForgetPasswordViewController::onVCodeClicked(UIControl&)
{
    auto phone = outlets_.tfPhone.lock();
    if (!phone || AccountRules::alertIfPhoneBlank(*phone))
        return;
    auto navigation = navigationController();
    // Unlike the change-password screen, no kind is passed with the send.
    vcode_->send(phone->text(), navigation ? navigation->view() : view());
}

void ForgetPasswordViewController::onPasswordEdited(UIControl& sender)
{
    // A sender that is not a text field is ignored. The digit filter applies only to the trade
    // kind.
    auto field = dynamic_cast<UITextField*>(&sender);
    if (field && isTradePassword())
        AccountRules::filterDigits(*field);
}

void ForgetPasswordViewController::onLookPwd(UIControl&)
{
    AccountRules::toggleSecureEntry(outlets_.tfNewPwd);
}

void ForgetPasswordViewController::onLookPwdComfirm(UIControl&)
{
    AccountRules::toggleSecureEntry(outlets_.tfConfirmPwd);
}

std::optional<std::string> ForgetPasswordViewController::formError(const std::string& phone, const std::string& password,
    const std::string& confirmation) const
{
    if (auto refusal = AccountRules::phoneRefusal(phone))
        return refusal;
    // The trade kind runs the shared length, digits and login-password checks before the match. A
    // mismatch here uses the login mismatch text. Both kinds then get the strength check.
    if (isTradePassword()) {
        if (auto refusal = AccountRules::tradePasswordRefusal(password))
            return refusal;
        if (password != confirmation)
            return AccountRules::kLoginMismatchText;
    } else if (auto refusal = AccountRules::loginPasswordRefusal(password, confirmation)) {
        return refusal;
    }
    if (!ZAVApiUtil::checkPassword(password))
        return kResetTooSimpleText;
    return std::nullopt;
}

void ForgetPasswordViewController::onSubmitClicked(UIControl&)
{
    auto form = AccountRules::submittedPasswordForm(outlets_.tfPhone, outlets_.tfVCode, outlets_.tfNewPwd,
        outlets_.tfConfirmPwd, [this](const AccountRules::PasswordForm& typed) {
            // The fields can be dereferenced here, because the callback only runs after all four
            // have locked non-null.
            return formError(typed.phone->text(), typed.password->text(), typed.confirmation->text());
        });
    if (!form)
        return;
    auto self = sharedAs<ForgetPasswordViewController>();
    SUProcessView::showProcessViewToWindow(self);
    std::make_shared<ZAVApi>()->changepassword(form->phone->text(), form->code->text(), form->password->text(), type_,
        [self, phone = form->phone->text()](int32_t code, const std::optional<std::string>& message, std::nullptr_t) {
            self->answered(code, message, phone);
        });
}

// A new login password makes the remembered one useless: it is forgotten, so that neither the
// login screen nor the automatic login offers it again.
void ForgetPasswordViewController::answered(int32_t code, const std::optional<std::string>& message, const std::string& phone)
{
    SUProcessView::hideProcessView(*this);
    // The kind is read when the reply arrives, not at the moment of submit.
    bool trade = isTradePassword();
    AccountRules::answerPasswordChange(sharedController(), code, message, AccountRules::kRegisterNowMessage, [trade, phone] {
        auto context = ZAVContext::sharedContext();
        if (!trade) {
            // The remembered password is forgotten only when the reset was for the session's login
            // phone.
            if (context->loginPhone() == phone)
                context->forgetLoginPwd();
            return;
        }
        if (auto user = context->user())
            user->setIsTranspwd(true);
    });
}

bool ForgetPasswordViewController::textField(UITextField& field, NSRange range, const std::string& replacement)
{
    return AccountRules::allowsPasswordFormEdit(field, range, replacement, outlets_.tfVCode, outlets_.tfNewPwd,
        outlets_.tfConfirmPwd, isTradePassword());
}

bool ForgetPasswordViewController::textFieldShouldReturn(UITextField& field)
{
    field.resignFirstResponder();
    return true;
}
