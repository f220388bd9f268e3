/*
 * Makes navigation bar items with either a title and target-action or a custom view, and turns a
 * tap into the matching action.
 */
#include "platform/uikit/UIBarButtonItem.h"

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::itemWithTitle(std::string title, const std::shared_ptr<NSObject>& target, Action action)
{
    auto item = std::make_shared<UIBarButtonItem>();
    item->title_ = std::move(title);
    item->target_ = target;
    item->action_ = std::move(action);
    return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::itemWithCustomView(std::shared_ptr<UIView> view)
{
    auto item = std::make_shared<UIBarButtonItem>();
    item->customView_ = std::move(view);
    return item;
}

void UIBarButtonItem::tap()
{
    // A custom control gets a touch-down and a touch-up inside instead, and the item's own target
    // and action are skipped.
    if (auto control = std::dynamic_pointer_cast<UIControl>(customView_)) {
        control->touchDown();
        control->touchUp(true);
        return;
    }
    auto target = target_.lock();
    // The target is weak, so once it is gone a tap does nothing.
    if (target && action_)
        action_(*target, *this);
}
