#include "account/ForgetPasswordViewController.h"

#include "account/AccountRules.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/shell/ZAVUiUtils.h"
#include "platform/foundation/Utf16.h"
#include "platform/uikit/UINavigationController.h"
#include "shared_utils/ui/SUAlertUtils.h"
#include "shared_utils/ui/UIViewController+SUProcessView.h"

namespace {

using kovaline::AccountRules;

constexpr int32_t kPhoneValid = 200;
constexpr const char* kTradePasswordPlaceholder = "请输入6位新密码";
constexpr const char* kPhoneKeyword = "手机";
constexpr const char* kCodeKeyword = "验证码";
constexpr const char* kPasswordKeyword = "登录密码";
constexpr const char* kConfirmationKeyword = "再次输入登录密码";
constexpr const char* kWrongPhoneText = "手机号不正确";
constexpr const char* kLoginLengthText = "登录密码必须为6~8位";
constexpr const char* kMismatchText = "两次输入的登录密码不一致";
constexpr const char* kTooSimpleText = "密码太简单";
constexpr const char* kChangedText = "密码修改成功";
constexpr size_t kLoginPasswordMinimum = 6;

void toggleSecureEntry(const std::weak_ptr<UITextField>& field)
{
    if (auto shown = field.lock())
        shown->setSecureTextEntry(!shown->isSecureTextEntry());
}

}

void ForgetPasswordViewController::setType(int32_t type)
{
    type_ = type;
    if (isViewLoaded())
        applyType();
}

void ForgetPasswordViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    auto self = std::static_pointer_cast<ForgetPasswordViewController>(shared_from_this());
    vcode_ = kovaline::SmsCodeButton::create(kovaline::SmsCodePolicy::forgottenPassword(), self, outlets_.btnVCode.lock());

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
    auto phone = outlets_.tfPhone.lock();
    std::make_shared<ZAVApi>()->varify_phone_valid(phone ? phone->text() : std::string(),
        [](int32_t code, const std::optional<std::string>& message, const nlohmann::json&) {
            if (code == kPhoneValid)
                return;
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
    vcode_->send(phone->text(), navigation ? navigation->view() : view());
}

void ForgetPasswordViewController::onPasswordEdited(UIControl& sender)
{
    auto field = dynamic_cast<UITextField*>(&sender);
    if (field && isTradePassword())
        AccountRules::filterDigits(*field);
}

void ForgetPasswordViewController::onLookPwd(UIControl&)
{
    toggleSecureEntry(outlets_.tfNewPwd);
}

void ForgetPasswordViewController::onLookPwdComfirm(UIControl&)
{
    toggleSecureEntry(outlets_.tfConfirmPwd);
}

std::optional<std::string> ForgetPasswordViewController::formError(const std::string& phone, const std::string& password,
    const std::string& confirmation) const
{
    if (kovaline::utf16Length(phone) != AccountRules::kPhoneLength)
        return kWrongPhoneText;
    auto length = kovaline::utf16Length(password);
    if (isTradePassword()) {
        if (auto refusal = AccountRules::tradePasswordRefusal(password))
            return refusal;
    } else if (length < kLoginPasswordMinimum || length > AccountRules::kLoginPasswordLength) {
        return kLoginLengthText;
    }
    if (password != confirmation)
        return kMismatchText;
    if (!ZAVApiUtil::checkPassword(password))
        return kTooSimpleText;
    return std::nullopt;
}

void ForgetPasswordViewController::onSubmitClicked(UIControl&)
{
    auto phone = outlets_.tfPhone.lock();
    auto code = outlets_.tfVCode.lock();
    auto password = outlets_.tfNewPwd.lock();
    auto confirmation = outlets_.tfConfirmPwd.lock();
    if (!phone || !code || !password || !confirmation)
        return;
    if (!SUAlertUtils::check({ phone, code, password, confirmation },
            { kPhoneKeyword, kCodeKeyword, kPasswordKeyword, kConfirmationKeyword }))
        return;
    if (auto error = formError(phone->text(), password->text(), confirmation->text())) {
        SUAlertUtils::alert(*error, std::nullopt);
        return;
    }
    auto self = std::static_pointer_cast<ForgetPasswordViewController>(shared_from_this());
    SUProcessView::showProcessViewToWindow(self);
    std::make_shared<ZAVApi>()->changepassword(phone->text(), code->text(), password->text(), type_,
        [self](int32_t code, const std::optional<std::string>& message, std::nullptr_t) { self->answered(code, message); });
}

void ForgetPasswordViewController::answered(int32_t code, const std::optional<std::string>& message)
{
    SUProcessView::hideProcessView(*this);
    std::weak_ptr<UINavigationController> navigation = navigationController();
    auto pop = [navigation] {
        if (auto shown = navigation.lock())
            shown->popViewControllerAnimated(true);
    };
    if (code >= 0) {
        SUAlertUtils::alert(kChangedText, std::nullopt);
        pop();
        auto user = ZAVContext::sharedContext()->user();
        if (isTradePassword() && user)
            user->setIsTranspwd(true);
        return;
    }
    if (code == AccountRules::kNotRegisteredCode) {
        AccountRules::offerRegistration(sharedController(), AccountRules::kRegisterNowMessage, pop);
        return;
    }
    SUAlertUtils::alert(message, std::nullopt);
}

bool ForgetPasswordViewController::textField(UITextField& field, NSRange range, const std::string& replacement)
{
    auto limit = AccountRules::kPhoneLength;
    if (&field == outlets_.tfVCode.lock().get())
        limit = AccountRules::kSmsCodeLength;
    else if (&field == outlets_.tfNewPwd.lock().get() || &field == outlets_.tfConfirmPwd.lock().get())
        limit = isTradePassword() ? AccountRules::kTradePasswordLength : AccountRules::kLoginPasswordLength;
    return AccountRules::allowsEdit(field, range, replacement, limit);
}

bool ForgetPasswordViewController::textFieldShouldReturn(UITextField& field)
{
    field.resignFirstResponder();
    return true;
}
