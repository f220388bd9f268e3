/*
 * Checks an SMS code sent to the logged-in user's phone before the gesture pattern is replaced or
 * deleted. `viewDidLoad` builds the code button, fills in the user's phone and applies the mode
 * that `setDeleteMode` stored. Submitting checks the fields locally, asks the service to verify
 * the code, and passes the outcome to `checkVCode`. In change mode that opens the set-gesture
 * screen; in delete mode it removes the stored pattern.
 */
#include "account/VerityPhonePwdViewController.h"

#include "account/AccountRules.h"
#include "account/ReadableText.h"
#include "core/api/ZAVApi.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/PatternStore.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/foundation/NSLog.h"
#include "platform/foundation/Utf16.h"
#include "platform/uikit/UINavigationController.h"
#include "shared_utils/ui/SUAlertUtils.h"
#include "shared_utils/ui/UIViewController+SUProcessView.h"

namespace {

constexpr const char* kPhoneKeyword = "手机";
constexpr const char* kCodeKeyword = "验证码";
constexpr int32_t kCheckCode = 1;

std::optional<std::string> userPhone()
{
    auto user = ZAVContext::sharedContext()->user();
    return user ? user->phone() : std::nullopt;
}

}

void VerityPhonePwdViewController::setDeleteMode(bool deleteMode)
{
    deleteMode_ = deleteMode;
    // Before the view loads the outlets are empty, so the mode is only stored and `viewDidLoad`
    // applies it.
    if (isViewLoaded())
        applyDeleteMode();
}

void VerityPhonePwdViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    auto self = sharedAs<VerityPhonePwdViewController>();
    vcode_ = kovaline::SmsCodeButton::create(kovaline::SmsCodePolicy::gestureRecheck(), self, outlets_.btnVCode.lock());
    if (auto phone = outlets_.tfPhone.lock())
        phone->setText(userPhone().value_or(""));
    for (const auto& field : { outlets_.tfPhone, outlets_.tfVCode }) {
        if (auto shown = field.lock())
            shown->setDelegate(self);
    }
    applyDeleteMode();
}

void VerityPhonePwdViewController::applyDeleteMode()
{
    // The form moves down 86 points in delete mode to make room for the delete note, and sits 16
    // points down otherwise.
    heightOfTop_ = deleteMode_ ? kDeleteTop : kChangeTop;
    if (auto note = outlets_.lblDelInfo.lock())
        note->setHidden(!deleteMode_);
    if (auto form = outlets_.form.lock()) {
        CGRect frame = form->frame();
        frame.origin.y = heightOfTop_;
        form->setFrame(frame);
    }
    if (auto sure = outlets_.btnSure.lock())
        sure->setTitle(deleteMode_ ? kConfirmDeleteTitle : kConfirmChangeTitle, UIControlStateNormal);
}

void VerityPhonePwdViewController::onVCodeClicked(UIControl&)
{
    auto phone = outlets_.tfPhone.lock();
    // A blank phone shows its own alert and sends nothing.
    if (!phone || kovaline::AccountRules::alertIfPhoneBlank(*phone))
        return;
    auto navigation = navigationController();
    // The countdown message goes over the navigation controller's view when there is one.
    vcode_->send(phone->text(), navigation ? navigation->view() : view());
}

void VerityPhonePwdViewController::onSubmitClicked(UIControl&)
{
    auto phone = outlets_.tfPhone.lock();
    auto code = outlets_.tfVCode.lock();
    if (!phone || !code || !SUAlertUtils::check({ phone, code }, { kPhoneKeyword, kCodeKeyword }))
        return;
    if (!kovaline::ReadableText::check({ phone->text(), code->text() }))
        return;
    // Only the logged-in user's own phone proves that the user may change the user's pattern.
    if (kovaline::utf16Length(phone->text()) != kovaline::AccountRules::kPhoneLength || phone->text() != userPhone()) {
        SUAlertUtils::alert(kWrongPhoneText, std::nullopt);
        return;
    }
    auto self = sharedAs<VerityPhonePwdViewController>();
    SUProcessView::showProcessViewToWindow(self);
    std::make_shared<ZAVApi>()->getmessagecode(phone->text(), kCheckCode, code->text(),
        [self](int32_t status, const std::optional<std::string>&, const std::optional<std::string>& result) {
            SUProcessView::hideProcessView(*self);
            auto typed = self->outlets_.tfVCode.lock();
            // The service must report a status of at least 1 and a result; the code passed on is
            // the field's text, not the result.
            bool accepted = status >= 1 && result && typed;
            self->checkVCode(accepted ? std::optional(typed->text()) : std::nullopt);
        });
}

void VerityPhonePwdViewController::checkVCode(const std::optional<std::string>& code)
{
    auto typed = outlets_.tfVCode.lock();
    // A refusal, an empty field or a field that no longer matches all count as a wrong code.
    if (!code || !typed || typed->text().empty() || *code != typed->text()) {
        SUAlertUtils::alert(kWrongCodeText, std::nullopt);
        return;
    }
    if (deleteMode_) {
        deletePattern();
        return;
    }
    // Pops to the root after the gesture screen is shown, so finishing it lands on the root and
    // not back here.
    ZAVPageFlow::sharedPageflow()->showSetGesture(true);
    if (auto navigation = navigationController())
        navigation->popToRootViewControllerAnimated(true);
}

void VerityPhonePwdViewController::deletePattern()
{
    std::string error;
    // The pattern is keyed by the login phone; on failure the error is logged and the screen stays
    // open.
    if (!kovaline::PatternStore().remove(ZAVContext::sharedContext()->loginPhone(), &error)) {
        NSLog("DB delete operation failed! {}", error);
        return;
    }
    if (auto navigation = navigationController())
        navigation->popToRootViewControllerAnimated(true);
}

bool VerityPhonePwdViewController::textField(UITextField& field, NSRange range, const std::string& replacement)
{
    // The code field is limited to the SMS-code length, and any other field to the phone length.
    auto limit = &field == outlets_.tfVCode.lock().get() ? kovaline::AccountRules::kSmsCodeLength
                                                          : kovaline::AccountRules::kPhoneLength;
    return kovaline::AccountRules::allowsEdit(field, range, replacement, limit);
}

bool VerityPhonePwdViewController::textFieldShouldReturn(UITextField& field)
{
    field.resignFirstResponder();
    return true;
}
