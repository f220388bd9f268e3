/*
 * Builds one button view per item, lays the buttons side by side in equal widths across the bar,
 * and forwards the user's tap on an item to the delegate.
 */
#include "platform/uikit/UITabBar.h"

#include "platform/uikit/UITabBarButton.h"

void UITabBar::setItems(std::vector<std::shared_ptr<UITabBarItem>> items)
{
    // The old buttons are detached before the new set is built, so repeated calls leave no stale
    // buttons in the bar.
    for (const auto& button : buttons_)
        button->removeFromSuperview();
    buttons_.clear();
    items_ = std::move(items);
    for (const auto& item : items_) {
        auto button = UIView::create<UITabBarButton>();
        button->setItem(item);
        addSubview(button);
        buttons_.push_back(button);
    }
    setNeedsLayout();
}

void UITabBar::layoutSubviews()
{
    UIView::layoutSubviews();
    if (buttons_.empty())
        return;
    CGSize size = bounds().size;
    // Example: a bar 320 wide with 4 buttons gives 80 each, at x 0, 80, 160 and 240.
    CGFloat width = size.width / static_cast<CGFloat>(buttons_.size());
    for (size_t index = 0; index < buttons_.size(); ++index)
        buttons_[index]->setFrame(CGRectMake(width * static_cast<CGFloat>(index), 0, width, size.height));
}

void UITabBar::selectItemByUser(const std::shared_ptr<UITabBarItem>& item)
{
    // Holds a strong reference to the bar while the delegate call runs.
    auto self = sharedView();
    if (auto delegate = delegate_.lock(); delegate && item)
        delegate->tabBarDidSelectItem(*this, *item);
}
