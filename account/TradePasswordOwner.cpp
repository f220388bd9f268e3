#include "account/TradePasswordOwner.h"

#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"

namespace kovaline {

std::shared_ptr<PasswordViewController> TradePasswordOwner::present(const std::shared_ptr<UIViewController>& owner,
    std::weak_ptr<PasswordViewControllerDelegate> delegate)
{
    auto navigation = owner ? owner->navigationController() : nullptr;
    if (!navigation)
        return nullptr;
    auto storyboard = owner->storyboard() ? owner->storyboard() : ZAVPageFlow::sharedPageflow()->mainStoryboard();
    auto popup = std::dynamic_pointer_cast<PasswordViewController>(storyboard->instantiateViewControllerWithIdentifier(kScene));
    if (!popup)
        return nullptr;
    popup->view()->setFrame(PasswordViewController::contentFrame());
    popup->view()->layer()->setCornerRadius(kCornerRadius);
    popup->setDelegate(std::move(delegate));
    SUPopupViewController::presentPopupViewController(navigation, popup, SUPopupViewController::AnimationType::Fade);
    return popup;
}

void TradePasswordOwner::succeeded(UIViewController& owner)
{
    ZAVContext::sharedContext()->resetTPwdStatus();
    SUPopupViewController::dismissPopupViewControllerWithAnimationType(owner.navigationController(), SUPopupViewController::AnimationType::Fade);
}

}
