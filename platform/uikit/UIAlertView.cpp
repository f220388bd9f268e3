/*
 * Builds an alert from a title, message, delegate and button titles, and passes the panel's click
 * and dismiss notifications on to the delegate.
 */
#include "platform/uikit/UIAlertView.h"

std::shared_ptr<UIAlertView> UIAlertView::create(std::optional<std::string> title, std::optional<std::string> message,
    std::weak_ptr<UIAlertViewDelegate> delegate, std::optional<std::string> cancelButtonTitle,
    const std::vector<std::string>& otherButtonTitles)
{
    auto alert = UIView::create<UIAlertView>();
    alert->setTitle(std::move(title));
    alert->message_ = std::move(message);
    alert->delegate_ = std::move(delegate);
    // The cancel button is added before any other button, and the index addButtonWithTitle returns
    // for it becomes the cancel index.
    if (cancelButtonTitle)
        alert->setCancelButtonIndex(alert->addButtonWithTitle(*cancelButtonTitle));
    for (const auto& other : otherButtonTitles)
        alert->addButtonWithTitle(other);
    return alert;
}

long UIAlertView::firstOtherButtonIndex() const
{
    // Takes the first index that is not the cancel index. With Cancel and OK and a cancel index of
    // 0 it returns 1; with only a cancel button it returns -1.
    for (long index = 0; index < numberOfButtons(); ++index) {
        if (index != cancelButtonIndex())
            return index;
    }
    return -1;
}

void UIAlertView::show()
{
    showPanel();
}

void UIAlertView::notifyClicked(long index)
{
    // The delegate is held weakly, so once it is gone the notification is dropped.
    if (auto delegate = delegate_.lock())
        delegate->alertViewClickedButtonAtIndex(*this, index);
}

void UIAlertView::notifyWillDismiss(long index)
{
    if (auto delegate = delegate_.lock())
        delegate->alertViewWillDismissWithButtonIndex(*this, index);
}

void UIAlertView::notifyDidDismiss(long index)
{
    if (auto delegate = delegate_.lock())
        delegate->alertViewDidDismissWithButtonIndex(*this, index);
}
