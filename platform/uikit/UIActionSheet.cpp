/*
 * Builds action sheets and forwards the panel's clicked and dismiss notifications to a weakly held
 * delegate. A delegate that no longer exists is skipped.
 */
#include "platform/uikit/UIActionSheet.h"

std::shared_ptr<UIActionSheet> UIActionSheet::create(std::optional<std::string> title, std::weak_ptr<UIActionSheetDelegate> delegate,
    std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
    const std::vector<std::string>& otherButtonTitles)
{
    auto sheet = UIView::create<UIActionSheet>();
    sheet->setTitle(std::move(title));
    sheet->delegate_ = std::move(delegate);
    // With a destructive button, two others and a cancel button, the destructive index is 0 and
    // the cancel index is 3.
    if (destructiveButtonTitle)
        sheet->destructiveButtonIndex_ = sheet->addButtonWithTitle(*destructiveButtonTitle);
    for (const auto& other : otherButtonTitles)
        sheet->addButtonWithTitle(other);
    if (cancelButtonTitle)
        sheet->setCancelButtonIndex(sheet->addButtonWithTitle(*cancelButtonTitle));
    return sheet;
}

void UIActionSheet::showInView(const std::shared_ptr<UIView>& view)
{
    // The host view is held weakly, so showing a sheet does not keep the view alive.
    hostView_ = view;
    // If the sheet is already on screen, showPanel leaves the panel list as it is and only the
    // host view changes.
    showPanel();
}

void UIActionSheet::notifyClicked(long index)
{
    if (auto delegate = delegate_.lock())
        delegate->actionSheetClickedButtonAtIndex(*this, index);
}

void UIActionSheet::notifyWillDismiss(long index)
{
    if (auto delegate = delegate_.lock())
        delegate->actionSheetWillDismissWithButtonIndex(*this, index);
}

void UIActionSheet::notifyDidDismiss(long index)
{
    if (auto delegate = delegate_.lock())
        delegate->actionSheetDidDismissWithButtonIndex(*this, index);
}
