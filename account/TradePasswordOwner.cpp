/*
 * Shows, answers and closes the trade-password popup for any screen that spends. `present` builds
 * the popup from the owner's storyboard and fades it in over the owner's navigation controller;
 * `succeeded`, `dismiss` and `forgotPassword` close it through that same navigation controller, so
 * the owner must still be inside one. `answerRefusal` turns a refusal code into the popup's
 * warning or the registration offer, and `allowsSpending` is the login check to make first.
 */
#include "account/TradePasswordOwner.h"

#include "account/AccountRules.h"
#include "account/ForgetPasswordViewController.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"

namespace kovaline {
namespace {

// The owner's own storyboard; the main one for an owner made in code.
std::shared_ptr<UIStoryboard> storyboardOf(const UIViewController& owner)
{
    // An owner made in code has no storyboard, so the scenes then come from the main one.
    return owner.storyboard() ? owner.storyboard() : ZAVPageFlow::sharedPageflow()->mainStoryboard();
}

}

std::shared_ptr<PasswordViewController> TradePasswordOwner::present(const std::shared_ptr<UIViewController>& owner,
    std::weak_ptr<PasswordViewControllerDelegate> delegate)
{
    auto navigation = owner ? owner->navigationController() : nullptr;
    if (!navigation)
        return nullptr;
    // Null rather than a crash when the scene is missing or is not a PasswordViewController.
    auto popup = std::dynamic_pointer_cast<PasswordViewController>(storyboardOf(*owner)->instantiateViewControllerWithIdentifier(kScene));
    if (!popup)
        return nullptr;
    popup->view()->setFrame(PasswordViewController::contentFrame());
    popup->view()->layer()->setCornerRadius(kCornerRadius);
    popup->setDelegate(std::move(delegate));
    SUPopupViewController::presentPopupViewController(navigation, popup, SUPopupViewController::AnimationType::Fade);
    return popup;
}

bool TradePasswordOwner::allowsSpending()
{
    if (ZAVContext::sharedContext()->isFullLogin())
        return true;
    // The login screen is shown here, so a caller that gets false has nothing more to do.
    ZAVPageFlow::sharedPageflow()->showLogin();
    return false;
}

void TradePasswordOwner::succeeded(UIViewController& owner)
{
    // The context's trade-password status is reset, then the popup closes just as it does after a
    // failure.
    ZAVContext::sharedContext()->resetTPwdStatus();
    dismiss(owner);
}

void TradePasswordOwner::dismiss(UIViewController& owner)
{
    if (auto navigation = owner.navigationController())
        SUPopupViewController::dismissPopupViewControllerWithAnimationType(navigation, SUPopupViewController::AnimationType::Fade);
}

void TradePasswordOwner::offerRegistration(const std::shared_ptr<UIViewController>& owner)
{
    // Held weakly so the pending alert does not keep the screen alive; each closure does nothing
    // once the screen is gone.
    std::weak_ptr<UIViewController> weakOwner = owner;
    auto leaveStack = [weakOwner] {
        auto screen = weakOwner.lock();
        if (auto navigation = screen ? screen->navigationController() : nullptr)
            navigation->popViewControllerAnimated(true);
    };
    auto closePopup = [weakOwner] {
        if (auto screen = weakOwner.lock())
            dismiss(*screen);
    };
    AccountRules::offerRegistration(owner, AccountRules::kRegisterAtOnceMessage, leaveStack, closePopup);
}

bool TradePasswordOwner::answerRefusal(const std::shared_ptr<UIViewController>& owner, int32_t code,
    const std::weak_ptr<PasswordViewController>& popup)
{
    if (code == AccountRules::kNotRegisteredCode) {
        offerRegistration(owner);
        return true;
    }
    if (code != kWrongPasswordCode)
        return false;
    // A wrong password counts as handled even when the popup has already gone.
    if (auto shown = popup.lock())
        shown->showPasswordError();
    return true;
}

std::shared_ptr<ForgetPasswordViewController> TradePasswordOwner::forgotPassword(UIViewController& owner)
{
    auto navigation = owner.navigationController();
    if (!navigation)
        return nullptr;
    // The popup is closed before the push so it is not left over the forgotten-password screen.
    SUPopupViewController::dismissPopupViewControllerWithAnimationType(navigation, SUPopupViewController::AnimationType::Fade);
    auto screen = std::dynamic_pointer_cast<ForgetPasswordViewController>(
        ZAVPageFlow::sharedPageflow()->pushViewControllerWithName(kForgetPasswordScene, navigation, storyboardOf(owner), true));
    if (screen)
        screen->setType(ForgetPasswordViewController::TradePassword);
    return screen;
}

}
