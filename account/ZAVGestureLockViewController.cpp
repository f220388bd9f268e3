/*
 * Runs the gesture-lock screen in five modes: unlock, set after registration, set, change and
 * delete. setType stores the mode, and applyType, once the view has loaded, shows that mode's
 * title, prompts and buttons. Each finished drawing reaches gestureLockViewDidEndWithPasscode,
 * which routes it by mode and by setCount_, the count of drawings in the current set or change
 * attempt. A new pattern is drawn, kept in passWord_ and confirmed; an old one is checked against
 * the MD5 digest in the pattern store. On success the screen saves or removes the digest as the
 * mode requires and closes through dismissStack.
 */
#include "account/ZAVGestureLockViewController.h"

#include "account/LinkAction.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/PatternStore.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/ZAVTheme.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSFileManager.h"
#include "platform/foundation/NSLog.h"
#include "platform/kits/ShortMessageView.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"
#include "shared_utils/foundation/NSString+SUStringCategory.h"
#include "shared_utils/foundation/SUStringUtils.h"
#include "shared_utils/ui/SUAlertUtils.h"

#include <fmt/format.h>

using kovaline::GestureLockMode;

namespace {

constexpr const char* kUnlockTitle = "解锁";
constexpr const char* kSetTitle = "设计手势";
constexpr const char* kChangeTitle = "重置手势";
constexpr const char* kDeleteTitle = "删除手势";
constexpr const char* kConfirmTitle = "确认手势";
constexpr const char* kNewPatternTitle = "请输入新手势密码";
constexpr const char* kRegisteredDesc = "{}已成为Kovaline用户，为便于您登录，请绘制新的手势密码。";
constexpr const char* kSetTip = "为便于您登录，请绘制新的手势密码。";
constexpr const char* kChangeTip = "请输入您现在的手势密码";
constexpr const char* kDeleteTip = "请输入原来的手势密码";
constexpr const char* kNodeImage = "gesture_node_normal";
constexpr const char* kSelectedNodeImage = "gesture_node_selected";
constexpr const char* kErrorNodeImage = "icon_lock_error";
constexpr double kPadLineWidth = 5;
constexpr const char* kHelpResource = "gesture";
constexpr const char* kHelpType = "gif";
constexpr const char* kHelpMIMEType = "image/gif";
constexpr const char* kHelpEncoding = "utf-8";
constexpr double kHelpAlpha = 0.75;
constexpr const char* kBlankPhoneReason = "no phone to save the pattern under";

template <class View>
void setShown(const std::weak_ptr<View>& view, bool shown)
{
    if (auto found = view.lock())
        found->setHidden(!shown);
}

}

// Outlets exist only after the view has loaded; until then, viewDidLoad applies the mode.
void ZAVGestureLockViewController::setType(GestureLockMode type)
{
    type_ = type;
    if (isViewLoaded())
        applyType();
}

void ZAVGestureLockViewController::setBackButtonHidden(bool hidden)
{
    // Stored so that viewDidLoad can apply it again if the button outlet is still empty at this
    // point.
    backButtonHidden_ = hidden;
    if (auto button = backButtonItem())
        button->setHidden(hidden);
}

GestureLockMode ZAVGestureLockViewController::effectiveType() const
{
    auto value = static_cast<int32_t>(type_);
    return value >= 1 && value <= 4 ? type_ : GestureLockMode::Unlock;
}

void ZAVGestureLockViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    // The screen is taken as a shared pointer because the pad keeps its delegate as a weak pointer
    // and the links are connected to it.
    auto self = sharedAs<ZAVGestureLockViewController>();
    if (auto pad = outlets_.lockView.lock()) {
        pad->setNormalGestureNodeImage(UIImage::imageNamed(kNodeImage));
        pad->setSelectedGestureNodeImage(UIImage::imageNamed(kSelectedNodeImage));
        pad->setErrorGestureNodeImage(UIImage::imageNamed(kErrorNodeImage));
        pad->setLineColor(ZAVTheme::sharedTheme()->ZAVBlue());
        pad->setLineWidth(kPadLineWidth);
        pad->setDelegate(std::static_pointer_cast<ZAVGestureLockViewDelegate>(self));
    }
    // The underlined texts open the help animation and start the set-up over.
    kovaline::connectLink(self, outlets_.ulErrorDesc, &ZAVGestureLockViewController::onHelpClicked);
    kovaline::connectLink(self, outlets_.suRetry, &ZAVGestureLockViewController::onResetSettingClicked);
    applyType();
    if (backButtonHidden_)
        setBackButtonHidden(*backButtonHidden_);
}

void ZAVGestureLockViewController::applyType()
{
    auto type = effectiveType();
    // The three modes that draw a new pattern offer help and skip; only Unlock offers the
    // forgotten-pattern button.
    bool setting = type == GestureLockMode::SetAfterRegistration || type == GestureLockMode::Set || type == GestureLockMode::Change;
    // The error view and help are hidden on every call, so a restart through onResetSettingClicked
    // also clears them.
    setShown(outlets_.errorView, false);
    setShown(outlets_.wvHelp, false);
    setShown(outlets_.btnExitHelp, false);
    setShown(outlets_.btnHelp, setting);
    setShown(outlets_.btnSkip, setting);
    setShown(outlets_.forgetButton, type == GestureLockMode::Unlock);
    switch (type) {
    case GestureLockMode::Unlock:
        setTitle(kUnlockTitle);
        break;
    case GestureLockMode::SetAfterRegistration: {
        setTitle(kSetTitle);
        setTip(kFirstSetString);
        auto user = ZAVContext::sharedContext()->user();
        auto phone = user ? user->phone().value_or("") : std::string();
        // Without a user or a phone, the text starts with an empty number.
        setDesc(fmt::format(fmt::runtime(kRegisteredDesc), phone));
        break;
    }
    case GestureLockMode::Set:
        setTitle(kSetTitle);
        setTip(kSetTip);
        setDesc(std::nullopt);
        break;
    case GestureLockMode::Change:
        setTitle(kChangeTitle);
        setTip(kChangeTip);
        setDesc(std::nullopt);
        break;
    case GestureLockMode::Delete:
        setTitle(kDeleteTitle);
        setTip(kDeleteTip);
        break;
    }
}

void ZAVGestureLockViewController::touchesBegan(const UITouch&)
{
    if (isViewLoaded())
        view()->endEditing(true);
}

void ZAVGestureLockViewController::gestureLockViewDidEndWithPasscode(ZAVGestureLockView&, const std::string& passcode)
{
    // While every index is one digit, the length of the text is the node count. A pattern of fewer
    // than four nodes is refused without counting a drawing, and it stays on the pad until the
    // next touch clears it.
    if (passcode.size() < kMinimumNodes) {
        setTip(kLenErrorString);
        setDesc(std::nullopt);
        return;
    }
    switch (effectiveType()) {
    case GestureLockMode::SetAfterRegistration:
    case GestureLockMode::Set:
        drawNewPattern(passcode, setCount_);
        return;
    case GestureLockMode::Change:
        // A setCount_ of 0 means the old pattern is still unproven. Once it passes, setCount_ is
        // 1, so the first new drawing is step 0.
        if (setCount_ == 0)
            checkOldPattern(passcode);
        else
            drawNewPattern(passcode, setCount_ - 1);
        return;
    case GestureLockMode::Unlock:
    case GestureLockMode::Delete:
        checkPattern(passcode);
        return;
    }
}

void ZAVGestureLockViewController::drawNewPattern(const std::string& passcode, int32_t step)
{
    // The first drawing is only kept. The pad is cleared, and the confirm prompts hide help and
    // skip.
    if (step == 0) {
        passWord_ = passcode;
        resetLockView();
        setTitle(kConfirmTitle);
        setTip(kSecondSetString);
        setDesc(std::nullopt);
        setShown(outlets_.btnHelp, false);
        setShown(outlets_.btnSkip, false);
        ++setCount_;
        return;
    }
    // Two confirmations are allowed. In Set, mismatches take setCount_ from 1 to 2 and then to 3,
    // and the drawing at 3 reaches the final branch. A match saves at once.
    if (step <= 2) {
        if (passcode == passWord_) {
            savePattern();
            return;
        }
        setTip(kCompareString);
        if (auto pad = outlets_.lockView.lock()) {
            pad->showError();
            pad->reset();
        }
        ++setCount_;
        return;
    }
    // No further comparisons are made; skip and the error view are shown instead.
    setShown(outlets_.btnSkip, true);
    setShown(outlets_.errorView, true);
    ++setCount_;
}

void ZAVGestureLockViewController::checkOldPattern(const std::string& passcode)
{
    auto user = ZAVContext::sharedContext()->user();
    // The digest is looked up under the user's phone, whereas unlock and delete use the login
    // phone.
    auto stored = kovaline::PatternStore().digest(user ? user->phone() : std::nullopt);
    resetLockView();
    // Without a stored pattern there is nothing to prove: the next drawing is the new pattern.
    if (stored && *stored != SUStringCategory::md5(passcode)) {
        // A wrong old pattern keeps the screen at the old-pattern check.
        setCount_ = 0;
        SUAlertUtils::alert(std::string(), kWrongPatternTitle);
        return;
    }
    if (stored) {
        auto navigation = navigationController();
        // The message appears on the navigation view when there is one, and on this view
        // otherwise.
        kovaline::ShortMessageView::showInView(navigation ? navigation->view() : view(), kOldPatternPassed);
    }
    setTitle(kNewPatternTitle);
    setTip(kNewPatternTitle);
    setDesc(std::nullopt);
    setCount_ = 1;
}

void ZAVGestureLockViewController::checkPattern(const std::string& passcode)
{
    auto context = ZAVContext::sharedContext();
    kovaline::PatternStore store;
    auto stored = store.digest(context->loginPhone());
    // With no stored digest the drawing is ignored: there is no alert and no dismissal, and the
    // pad keeps the pattern.
    if (!stored)
        return;
    if (*stored != SUStringCategory::md5(passcode)) {
        SUAlertUtils::alert(std::string(), kWrongPatternTitle);
        resetLockView();
        return;
    }
    if (effectiveType() == GestureLockMode::Delete) {
        std::string error;
        // A failed removal is only logged; the screen is dismissed in both cases, as after a
        // correct unlock.
        if (store.remove(context->loginPhone(), &error))
            SUAlertUtils::alert(std::string(), kDeletedTitle);
        else
            NSLog("DB delete operation failed! {}", error);
    }
    dismissStack();
}

void ZAVGestureLockViewController::savePattern()
{
    auto context = ZAVContext::sharedContext();
    auto user = context->user();
    auto phone = user ? user->phone() : std::nullopt;
    // Without a phone there is no key to store under, so nothing is saved.
    if (SUStringUtils::isStringBlank(phone)) {
        failSaving(kBlankPhoneReason);
        return;
    }
    std::string error;
    // The store receives the MD5 digest of the confirmed text.
    if (!kovaline::PatternStore().save(*phone, SUStringCategory::md5(passWord_), &error)) {
        failSaving(error);
        return;
    }
    ++setCount_;
    // Both session flags are set only after the store has accepted the digest.
    context->setHasPatternPwd(true);
    context->setLocalEnableGesture(true);
    dismissStack();
}

// Nothing was stored: the user hears so and starts the set-up over, or skips it.
void ZAVGestureLockViewController::failSaving(const std::string& reason)
{
    NSLog("Saving the gesture pattern failed! {}", reason);
    SUAlertUtils::alert(std::string(), kSaveFailedTitle);
    // The attempt restarts at the first drawing, in the same mode.
    onResetSettingClicked();
}

void ZAVGestureLockViewController::onResetSettingClicked()
{
    setCount_ = 0;
    // Reapplying the current mode restores its title and prompts and hides the error view and
    // help.
    setType(type_);
    resetLockView();
}

void ZAVGestureLockViewController::forgetButtonClicked(UIControl&)
{
    ZAVPageFlow::sharedPageflow()->pushLoginAfterForgottenGesture(navigationController());
}

void ZAVGestureLockViewController::onSkipClicked(UIControl&)
{
    skip();
}

void ZAVGestureLockViewController::skip()
{
    // After a forgotten pattern, skipping removes the stored digest under the login phone; a
    // failure is only logged, and the screen closes anyway.
    if (isAfterForget_) {
        std::string error;
        if (!kovaline::PatternStore().remove(ZAVContext::sharedContext()->loginPhone(), &error))
            NSLog("DB delete operation failed! {}", error);
    }
    dismissStack();
}

// The lock that guards the application is left only with the right pattern or the forgot button.
void ZAVGestureLockViewController::onBackClicked(UIControl&)
{
    if (effectiveType() == GestureLockMode::Unlock)
        return;
    // Right after a login, back behaves as skip.
    if (isAfterLogin_) {
        skip();
        return;
    }
    auto navigation = navigationController();
    // With at least two controllers on the stack it pops; otherwise it dismisses.
    if (navigation && navigation->viewControllers().size() >= 2) {
        navigation->popViewControllerAnimated(true);
        return;
    }
    dismissStack();
}

void ZAVGestureLockViewController::onHelpClicked()
{
    setShown(outlets_.lockView, false);
    if (auto help = outlets_.wvHelp.lock()) {
        help->setHidden(false);
        help->setAlpha(kHelpAlpha);
        auto path = NSBundle::mainBundle()->pathForResource(kHelpResource, kHelpType);
        // A missing resource or an unreadable file loads empty data instead of stopping here.
        auto data = path ? NSFileManager::defaultManager().contentsAtPath(*path) : std::nullopt;
        help->loadData(data.value_or(""), kHelpMIMEType, kHelpEncoding, std::nullopt);
    }
    setShown(outlets_.btnExitHelp, true);
}

void ZAVGestureLockViewController::onExitHelpClicked(UIControl&)
{
    setShown(outlets_.lockView, true);
    if (auto help = outlets_.wvHelp.lock()) {
        help->setHidden(true);
        help->loadHTMLString("", std::nullopt);
    }
    setShown(outlets_.btnExitHelp, false);
}

void ZAVGestureLockViewController::dismissStack()
{
    auto navigation = navigationController();
    // Inside a navigation controller the whole stack is dismissed, not just this screen; otherwise
    // the screen dismisses itself.
    if (navigation)
        navigation->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}

void ZAVGestureLockViewController::resetLockView()
{
    if (auto pad = outlets_.lockView.lock())
        pad->reset();
}

void ZAVGestureLockViewController::setTip(const std::optional<std::string>& text)
{
    if (auto label = outlets_.tipLabel.lock())
        label->setText(text);
}

void ZAVGestureLockViewController::setDesc(const std::optional<std::string>& text)
{
    if (auto label = outlets_.lblDesc.lock())
        label->setText(text);
}
