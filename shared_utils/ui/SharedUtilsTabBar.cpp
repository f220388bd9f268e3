/*
 * Lays out one SharedUtilsTabItemControl per item in equal slots inside contentView_. It maps a
 * touch on a control back to its item, lets the delegate veto the selection, and switches the item
 * states. The line image views form a pool that grows or shrinks with the item count while a line
 * image is set.
 */
#include "shared_utils/ui/SharedUtilsTabBar.h"

void SharedUtilsTabBar::onUiInit()
{
    SUBaseView::onUiInit();
    itemInset_ = UIEdgeInsetsZero;
    setBackgroundColor(UIColor::blackColor());
    contentView_ = UIView::create(bounds());
    contentView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(contentView_);
    lineImageViews_.clear();
}

void SharedUtilsTabBar::onUiLayout()
{
    SUBaseView::onUiLayout();
    layoutItems();
}

void SharedUtilsTabBar::setItems(std::vector<std::shared_ptr<SharedUtilsTabItem>> items)
{
    // Compares pointers element by element, so the same items in the same order change nothing.
    if (items == items_)
        return;
    for (const auto& item : items_) {
        if (auto control = item->itemControl())
            control->removeFromSuperview();
    }
    // The pool's change is old count minus new count. For example, 5 items replaced by 3 give 2,
    // which removes two line views.
    if (lineImage_)
        adjustLineImages(static_cast<long>(items_.size()) - static_cast<long>(items.size()));
    items_ = std::move(items);
    auto self = sharedAs<SharedUtilsTabBar>();
    for (const auto& item : items_) {
        auto control = UIView::create<SharedUtilsTabItemControl>();
        // Fires on touch-down, so a tab is selected before the finger lifts.
        control->addTarget(self, &SharedUtilsTabBar::controlTap, UIControlEventTouchDown);
        contentView_->addSubview(control);
        item->setItemControl(control);
    }
    layoutItems();
}

void SharedUtilsTabBar::setSelectItem(const std::shared_ptr<SharedUtilsTabItem>& item)
{
    // The previous item is reset before the new one is set, so selecting the same item again
    // leaves it selected.
    if (auto previous = selectItem_.lock())
        previous->setState(SharedUtilsTabItem::kStateNormal);
    selectItem_ = item;
    if (item)
        item->setState(SharedUtilsTabItem::kStateSelected);
}

void SharedUtilsTabBar::setLineImage(std::shared_ptr<UIImage> image)
{
    if (image == lineImage_)
        return;
    const bool hadImage = lineImage_ != nullptr;
    lineImage_ = std::move(image);
    // Swapping one image for another only updates the existing views. Only the first image creates
    // one view per item.
    if (hadImage) {
        for (const auto& line : lineImageViews_)
            line->setImage(lineImage_);
        return;
    }
    adjustLineImages(-static_cast<long>(items_.size()));
    layoutItems();
}

// A positive difference removes that many views from the back, stopping when the pool is empty. A
// negative difference adds that many views.
void SharedUtilsTabBar::adjustLineImages(long difference)
{
    for (; difference > 0 && !lineImageViews_.empty(); --difference) {
        lineImageViews_.back()->removeFromSuperview();
        lineImageViews_.pop_back();
    }
    for (; difference < 0; ++difference) {
        auto line = UIImageView::createWithImage(lineImage_);
        contentView_->addSubview(line);
        lineImageViews_.push_back(line);
    }
}

void SharedUtilsTabBar::setBackgroundView(std::shared_ptr<UIView> view)
{
    if (view == backgroundView_)
        return;
    if (backgroundView_)
        backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (!backgroundView_)
        return;
    backgroundView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    backgroundView_->setFrame(bounds());
    // Index 0 puts the background behind contentView_ and the tabs.
    insertSubviewAtIndex(backgroundView_, 0);
}

void SharedUtilsTabBar::setItemInset(const UIEdgeInsets& inset)
{
    if (inset == itemInset_)
        return;
    itemInset_ = inset;
    layoutItems();
}

std::shared_ptr<SharedUtilsTabItem> SharedUtilsTabBar::itemForControl(const UIControl& control) const
{
    for (const auto& item : items_) {
        if (item->itemControl().get() == &control)
            return item;
    }
    return nullptr;
}

void SharedUtilsTabBar::controlTap(UIControl& control)
{
    auto item = itemForControl(control);
    if (!item)
        return;
    auto delegate = delegate_.lock();
    // A nullopt answer is not false, so a delegate that gives no answer allows the selection.
    if (delegate && delegate->suTabBarShouldDidSelectItem(*this, *item) == false)
        return;
    setSelectItem(item);
    if (delegate)
        delegate->suTabBarDidSelectItem(*this, *item);
}

// Uses the margin as it is at call time, so a new margin shows only at the next layout. For
// example, 320 points, 4 items and margin 8 give width (320 − 32) / 4 = 72 and x = 0, 80, 160,
// 240. Insets then shrink each control inside its slot.
void SharedUtilsTabBar::layoutItems()
{
    if (!contentView_ || items_.empty())
        return;
    const CGSize area = contentView_->bounds().size;
    const float count = static_cast<float>(items_.size());
    const float margin = itemMargin_;
    const float width = margin > 0 ? (static_cast<float>(area.width) - count * margin) / count : static_cast<float>(area.width) / count;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto control = items_[i]->itemControl();
        if (!control)
            continue;
        const float index = static_cast<float>(i);
        const float x = margin > 0 ? index * (width + margin) : index * width;
        control->setFrame(CGRectMake(x + itemInset_.left, itemInset_.top, width - itemInset_.left - itemInset_.right,
            area.height - itemInset_.top - itemInset_.bottom));
    }
}
