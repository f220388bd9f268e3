/*
 * On a lift inside its bounds, asks its superview, when that is a tab bar, to select its item. It
 * reads as its item's title, with a mark when that item is the bar's selected one.
 */
#include "platform/uikit/UITabBarButton.h"

#include "platform/foundation/PrintableText.h"

#include "platform/uikit/UITabBar.h"
#include "platform/uikit/UITouch.h"

void UITabBarButton::touchesEnded(const UITouch& touch)
{
    auto bar = std::dynamic_pointer_cast<UITabBar>(superview());
    if (bar && pointInside(touch.locationInView(this)))
        bar->selectItemByUser(item_);
}

UIView::ScreenText UITabBarButton::screenText() const
{
    auto bar = std::dynamic_pointer_cast<UITabBar>(superview());
    // Selection compares item pointers, so a distinct item with the same title does not count as
    // selected.
    bool selected = bar && item_ && bar->selectedItem() == item_;
    std::string title = item_ ? item_->title().value_or("") : "";
    return { "tab " + kovaline::quotedText(title) + (selected ? " selected" : ""), false };
}
