/*
 * Runs the trade-password popup in two modes, chosen from whether the context's user already has a
 * trade password: entry, where the typed password goes to the delegate through pwdVC, and setting,
 * where an SMS code and a new password go to the service's changepassword. One real field,
 * tfRealPwd, takes the typing, and pwdTextFieldDidChange mirrors its characters one by one into
 * the face fields. spending_ blocks a second submit until showPasswordError clears it; that method
 * also counts failures in the shared context and starts the three-hour lock at the third. A
 * successful set marks the user as having a trade password and offers the choice to go home or go
 * on paying, which switches the popup to entry mode.
 */
#include "account/PasswordViewController.h"

#include "account/AccountRules.h"
#include "account/LinkAction.h"
#include "account/ReadableText.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/ZAVUiUtils.h"
#include "platform/foundation/PlatformClock.h"
#include "platform/foundation/Utf16.h"
#include "shared_utils/ui/SUAlertUtils.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"
#include "shared_utils/ui/UIViewController+SUProcessView.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace {

constexpr const char* kInputTitle = "请输入交易密码";
constexpr const char* kTradeSetTitle = "请设置交易密码";
constexpr const char* kFirstErrorText = "您的交易密码输入有误，请重新输入(一旦输错3次，当前账号将被锁定3小时，已输错1次)";
constexpr const char* kSecondErrorText = "您的交易密码输入有误，请重新输入(一旦输错3次，当前账号将被锁定3小时，已输错2次)";
constexpr const char* kLockedText = "您的交易密码已输错3次，当前账号被锁定，重试剩余{}小时。";
constexpr const char* kTradeTooSimpleText = "密码太简单";
constexpr const char* kTradeCodeKeyword = "验证码";
constexpr const char* kSetDoneTitle = "交易密码设置成功!";
constexpr const char* kBackHomeTitle = "回到首页";
constexpr const char* kGoOnPayingTitle = "继续支付";

// The error that brings the count to exactly this value stamps the lock time; later errors keep
// that stamp and only report the time left.
constexpr int kLockedErrorCount = 3;
constexpr double kLockSeconds = 3 * 3600;
// The kind the service receives for a trade password, the same value as
// ForgetPasswordViewController::TradePassword.
constexpr int32_t kTradePasswordKind = 2;
constexpr CGFloat kSecureFaceFontSize = 42;
constexpr CGFloat kPlainFaceFontSize = 20;

// Where each character of the text starts, in bytes; a malformed byte counts as one character.
std::vector<size_t> characterStarts(const std::string& text)
{
    std::vector<size_t> starts;
    // The loop ends only because nextCodePoint moves offset past each character.
    for (size_t offset = 0; offset < text.size();) {
        starts.push_back(offset);
        kovaline::nextCodePoint(text, offset);
    }
    return starts;
}

// The i-th character of the text, or the empty text past its end.
std::string characterAt(const std::string& text, size_t index)
{
    auto starts = characterStarts(text);
    if (index >= starts.size())
        return {};
    // Example: for "12" the starts are {0, 1}, so index 1 takes the bytes from 1 to the end,
    // giving "2"; index 2 gives the empty text, which clears the faces past the typed length.
    size_t end = index + 1 < starts.size() ? starts[index + 1] : text.size();
    return text.substr(starts[index], end - starts[index]);
}

// The seconds of the three-hour lock that are over, kept within the lock even when the clock
// was set back or the stored time is unreadable.
double elapsedLockSeconds(double now, double lockedAt)
{
    double elapsed = now - lockedAt;
    // The negated test also returns 0 for NaN, which fails every comparison. Example: a stamp an
    // hour ahead of now gives 0, so the full lock remains; a stamp four hours back is capped at
    // 10800.
    if (!(elapsed >= 0))
        return 0;
    return std::min(elapsed, kLockSeconds);
}

}

CGRect PasswordViewController::contentFrame()
{
    auto user = ZAVContext::sharedContext()->user();
    bool hasTradePassword = user && user->isTranspwd();
    // The same rule as viewDidLoad's mode choice: the entry height when the user has a trade
    // password, and the set height otherwise or when there is no user.
    return CGRectMake(0, 0, kWidth, hasTradePassword ? kInputHeight : kSetHeight);
}

bool PasswordViewController::checkNumbersInString(const std::string& text)
{
    return kovaline::AccountRules::holdsOnlyDigits(text);
}

void PasswordViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    auto tfVCode = outlets_.tfVCode.lock();
    auto tfRealPwd = outlets_.tfRealPwd.lock();
    if (tfVCode)
        tfVCode->setDelegate(sharedAs<PasswordViewController>());
    vcode_ = kovaline::SmsCodeButton::create(kovaline::SmsCodePolicy::tradePasswordPopup(), sharedAs<PasswordViewController>(), outlets_.btnVCode.lock());
    tfSetPwdFaces_.clear();
    // The faces are kept strongly in outlet order, with released outlets skipped, so face i shows
    // character i.
    for (const auto& face : outlets_.tfPwd)
        if (auto field = face.lock())
            tfSetPwdFaces_.push_back(field);
    if (tfRealPwd) {
        // Edits pass through pwdTextFieldDidChange to filter and mirror, and through the delegate
        // textField for the length limit.
        tfRealPwd->addTarget(sharedAs<PasswordViewController>(), &PasswordViewController::pwdTextFieldDidChange, UIControlEventEditingChanged);
        tfRealPwd->setDelegate(sharedAs<PasswordViewController>());
        ZAVUiUtils::updateTextFieldWithDone(*tfRealPwd);
    }
    kovaline::connectLink(sharedAs<PasswordViewController>(), outlets_.ulvForgetPwd, &PasswordViewController::onForgetPwdClicked);
    if (tfVCode)
        ZAVUiUtils::updateTextFieldWithDone(*tfVCode);
    auto user = ZAVContext::sharedContext()->user();
    if (user && user->isTranspwd())
        showInputPwdView();
    else
        showSetPwdView();
}

void PasswordViewController::viewWillAppear(bool animated)
{
    SUBaseViewController::viewWillAppear(animated);
    if (auto field = outlets_.tfRealPwd.lock())
        field->becomeFirstResponder();
}

void PasswordViewController::showInputPwdView()
{
    showMode(true);
}

void PasswordViewController::showSetPwdView()
{
    showMode(false);
}

// Entry shows dotted faces in a large font, setting shows the new digits as typed.
void PasswordViewController::showMode(bool entry)
{
    if (auto title = outlets_.lblTitle.lock())
        title->setText(entry ? kInputTitle : kTradeSetTitle);
    if (auto error = outlets_.lblError.lock())
        error->setHidden(true);
    setHeight(entry ? kInputHeight : kSetHeight);
    if (auto panel = outlets_.viewInput.lock())
        panel->setHidden(!entry);
    if (auto panel = outlets_.viewSet.lock())
        panel->setHidden(entry);
    for (const auto& face : tfSetPwdFaces_) {
        // Every switch of mode empties all faces, so digits from the other mode never stay on
        // screen.
        face->setSecureTextEntry(entry);
        face->setText({});
        face->setFont(UIFont::systemFontOfSize(entry ? kSecureFaceFontSize : kPlainFaceFontSize));
    }
}

void PasswordViewController::setHeight(CGFloat height)
{
    CGRect frame = view()->frame();
    frame.size.height = height;
    view()->setFrame(frame);
}

void PasswordViewController::pwdTextFieldDidChange(UIControl&)
{
    auto field = outlets_.tfRealPwd.lock();
    if (!field)
        return;
    // The faces mirror the text left after filterDigits has run; each face past the text's length
    // gets the empty text.
    kovaline::AccountRules::filterDigits(*field);
    for (size_t index = 0; index < tfSetPwdFaces_.size(); ++index)
        tfSetPwdFaces_[index]->setText(characterAt(field->text(), index));
}

bool PasswordViewController::textField(UITextField& textField, NSRange range, const std::string& replacement)
{
    // The code field and the real field are both delegated here, so both share the kPasswordLength
    // limit.
    return kovaline::AccountRules::allowsEdit(textField, range, replacement, kPasswordLength);
}

void PasswordViewController::onSureClicked(UIControl&)
{
    auto field = outlets_.tfRealPwd.lock();
    // spending_ is cleared, in this file, only by showPasswordError.
    if (!field || spending_)
        return;
    const std::string& password = field->text();
    // The length is counted in UTF-16 code units, not in bytes.
    if (kovaline::utf16Length(password) != kPasswordLength) {
        SUAlertUtils::alert(kovaline::AccountRules::kTradeLengthText, std::nullopt);
        return;
    }
    if (!checkNumbersInString(password)) {
        SUAlertUtils::alert(kovaline::AccountRules::kTradeDigitsText, std::nullopt);
        return;
    }
    auto owner = delegate_.lock();
    // With no delegate, nothing is submitted and spending_ stays false.
    if (!owner)
        return;
    spending_ = true;
    owner->pwdVC(*this, password);
}

void PasswordViewController::onCancelClicked(UIControl&)
{
    dismiss();
}

void PasswordViewController::onSetCanceled(UIControl&)
{
    dismiss();
}

void PasswordViewController::dismiss()
{
    SUPopupViewController::dismissViewController(sharedAs<PasswordViewController>(), SUPopupViewController::AnimationType::Fade);
}

void PasswordViewController::onForgetPwdClicked()
{
    if (auto owner = delegate_.lock())
        owner->pwdVCDidClickForgetPwd();
}

void PasswordViewController::showPasswordError()
{
    spending_ = false;
    auto context = ZAVContext::sharedContext();
    int count = context->tpwdErrorTimes();
    // The count is stepped only below INT_MAX, so it cannot overflow, and it is then read back
    // from the context.
    if (count < std::numeric_limits<int>::max())
        context->setTpwdErrorTimes(count + 1);
    count = context->tpwdErrorTimes();
    std::string text;
    // Example: the first error shows the first text and the second error the second. The third
    // stamps now and reports getHoursFromSeconds of 10800; a fourth, one hour later, reports it
    // for 7200.
    if (count == 1) {
        text = kFirstErrorText;
    } else if (count == 2) {
        text = kSecondErrorText;
    } else {
        if (count == kLockedErrorCount)
            context->setLastTpwdErrorTime(kovaline::PlatformClock::now());
        double left = kLockSeconds - elapsedLockSeconds(kovaline::PlatformClock::now(), context->lastTpwdErrorTime());
        // fmt::runtime is needed because the format is a pointer variable, not a literal checked
        // at compile time.
        text = fmt::format(fmt::runtime(kLockedText), ZAVApiUtil::getHoursFromSeconds(left));
    }
    if (auto label = outlets_.lblError.lock()) {
        label->setText(text);
        label->setHidden(false);
    }
}

void PasswordViewController::onVCodeClicked(UIControl&)
{
    auto user = ZAVContext::sharedContext()->user();
    // With no user, or a user without a phone, the code is requested for the empty text.
    vcode_->send(user ? user->phone().value_or("") : std::string(), view());
}

void PasswordViewController::onSetClicked(UIControl&)
{
    auto tfVCode = outlets_.tfVCode.lock();
    auto tfRealPwd = outlets_.tfRealPwd.lock();
    if (!tfVCode || !tfRealPwd)
        return;
    // checkNewPassword shows its own alert when it refuses.
    if (!checkNewPassword(tfVCode->text(), tfRealPwd->text()))
        return;
    SUProcessView::showProcessViewToWindow(sharedAs<PasswordViewController>());
    auto user = ZAVContext::sharedContext()->user();
    auto phone = user ? user->phone().value_or("") : std::string();
    // The weak capture drops the reply when the popup is already gone.
    std::weak_ptr<PasswordViewController> weakSelf = sharedAs<PasswordViewController>();
    std::make_shared<ZAVApi>()->changepassword(phone, tfVCode->text(), tfRealPwd->text(), kTradePasswordKind,
        [weakSelf](int32_t code, const std::optional<std::string>& message, std::nullptr_t) {
            if (auto popup = weakSelf.lock())
                popup->passwordSet(code, message);
        });
}

bool PasswordViewController::checkNewPassword(const std::string& code, const std::string& password)
{
    auto tfVCode = outlets_.tfVCode.lock();
    // The code must pass the blank check and ReadableText. The password then meets AccountRules
    // first, and checkPassword runs only when those rules pass, so each attempt gets at most one
    // alert.
    if (!SUAlertUtils::check({ tfVCode }, { kTradeCodeKeyword }) || !kovaline::ReadableText::check(code))
        return false;
    auto refusal = kovaline::AccountRules::tradePasswordRefusal(password);
    if (!refusal && !ZAVApiUtil::checkPassword(password))
        refusal = kTradeTooSimpleText;
    if (refusal)
        SUAlertUtils::alert(*refusal, std::nullopt);
    return !refusal;
}

void PasswordViewController::passwordSet(int32_t code, const std::optional<std::string>& message)
{
    SUProcessView::hideProcessView(*this);
    if (code == kovaline::AccountRules::kNotRegisteredCode) {
        using kovaline::AccountRules;
        auto alert = UIAlertView::create(AccountRules::kNotRegisteredTitle, AccountRules::kRegisterAtOnceMessage, sharedAs<PasswordViewController>(),
            AccountRules::kDeclineTitle, { AccountRules::kRegisterTitle });
        // The tags let alertViewClickedButtonAtIndex tell the two alerts of this popup apart.
        alert->setTag(kNotRegisteredAlertTag);
        alert->show();
        return;
    }
    // Any negative code alerts the service's message; zero and every positive code count as
    // success.
    if (code < 0) {
        SUAlertUtils::alert(message, std::nullopt);
        return;
    }
    if (auto field = outlets_.tfRealPwd.lock())
        field->setText({});
    if (auto user = ZAVContext::sharedContext()->user())
        user->setIsTranspwd(true);
    auto alert = UIAlertView::create(kSetDoneTitle, std::nullopt, sharedAs<PasswordViewController>(), kBackHomeTitle, { kGoOnPayingTitle });
    alert->setTag(kSetDoneAlertTag);
    alert->show();
}

void PasswordViewController::alertViewClickedButtonAtIndex(UIAlertView& alertView, long index)
{
    // Index 0 is the cancel title given to create and index 1 the first other title: register for
    // this alert, go on paying for the set-done alert.
    if (alertView.tag() == kNotRegisteredAlertTag) {
        if (index == 1)
            ZAVPageFlow::sharedPageflow()->showRegisterViewController();
        return;
    }
    if (alertView.tag() != kSetDoneAlertTag)
        return;
    if (index == 0) {
        dismiss();
        return;
    }
    // Going on paying turns the same popup into entry mode and focuses the field, so the new
    // password can be typed at once.
    showInputPwdView();
    if (auto field = outlets_.tfRealPwd.lock())
        field->becomeFirstResponder();
}
