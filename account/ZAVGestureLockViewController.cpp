#include "account/ZAVGestureLockViewController.h"

#include "platform/uikit/UINavigationController.h"

void ZAVGestureLockViewController::setBackButtonHidden(bool hidden)
{
    backButtonHidden_ = hidden;
    if (auto button = backButtonItem())
        button->setHidden(hidden);
}

void ZAVGestureLockViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    if (backButtonHidden_)
        setBackButtonHidden(*backButtonHidden_);
}

void ZAVGestureLockViewController::onBackClicked(UIControl&)
{
    auto navigation = navigationController();
    if (navigation && navigation->viewControllers().size() >= 2) {
        navigation->popViewControllerAnimated(true);
        return;
    }
    dismissViewControllerAnimated(true);
}
