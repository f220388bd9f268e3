/*
 * Keeps the tip text and shows it on the label once the view exists. viewDidLoad reapplies any
 * text set earlier, and the close action dismisses the popup with a fade.
 */
#include "core/shell/TipsViewController.h"

#include "shared_utils/ui/UIViewController+SUPopupViewController.h"

void TipsViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    setTips(tips_);
}

void TipsViewController::onCloseClicked(UIControl&)
{
    SUPopupViewController::dismissViewController(sharedAs<UIViewController>(), SUPopupViewController::AnimationType::Fade);
}

void TipsViewController::setTips(std::optional<std::string> tips)
{
    tips_ = std::move(tips);
    // Before the view loads only the text is kept; viewDidLoad puts it on the label.
    if (!isViewLoaded())
        return;
    if (auto label = outlets_.lblTips.lock())
        label->setText(tips_);
}
