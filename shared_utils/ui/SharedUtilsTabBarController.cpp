/*
 * Places a SharedUtilsTabBar over the platform tab bar and acts as its delegate. It keeps the
 * bar's selected item in step with selectedIndex and removes every other subview of the platform
 * bar after layout. Both the controller and the custom bar route selections through
 * setSelectedIndex. Tapping the tab that is already selected pops a navigation controller to its
 * root.
 */
#include "shared_utils/ui/SharedUtilsTabBarController.h"

#include "platform/uikit/UINavigationController.h"

#include <algorithm>

// Each call re-attaches the custom bar, sizes it to the platform bar's bounds and brings it to the
// front.
std::shared_ptr<UITabBar> SharedUtilsTabBarController::tabBar()
{
    auto bar = UITabBarController::tabBar();
    if (!suTabBar_)
        return bar;
    suTabBar_->setFrame(bar->bounds());
    suTabBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    if (suTabBar_->superview() != bar)
        bar->addSubview(suTabBar_);
    bar->bringSubviewToFront(suTabBar_);
    return bar;
}

void SharedUtilsTabBarController::setSuTabBar(std::shared_ptr<SharedUtilsTabBar> bar)
{
    if (bar == suTabBar_)
        return;
    auto platformBar = UITabBarController::tabBar();
    platformBar->setTranslucent(false);
    auto old = std::move(suTabBar_);
    // The new bar takes the old bar's frame and place only when the old one is already in a view.
    if (old && bar) {
        if (auto place = old->superview()) {
            bar->setFrame(old->frame());
            place->insertSubviewAboveSubview(bar, old);
            old->removeFromSuperview();
        }
    }
    if (old)
        old->setDelegate(nullptr);
    suTabBar_ = std::move(bar);
    if (!suTabBar_)
        return;
    // The selection is synced only when every controller has an item.
    if (suTabBar_->items().size() >= viewControllers().size())
        selectItemAt(selectedIndex());
    suTabBar_->setDelegate(std::dynamic_pointer_cast<SharedUtilsTabBarDelegate>(shared_from_this()));
}

void SharedUtilsTabBarController::setSelectedIndex(size_t index)
{
    // The same index returns early, so the custom bar is not touched.
    if (index == selectedIndex())
        return;
    UITabBarController::setSelectedIndex(index);
    if (!suTabBar_)
        return;
    if (auto selected = suTabBar_->selectItem())
        selected->setState(SharedUtilsTabItem::kStateNormal);
    selectItemAt(index);
}

void SharedUtilsTabBarController::setSelectedViewController(const std::shared_ptr<UIViewController>& controller)
{
    if (controller == selectedViewController())
        return;
    // Controllers that are not tabs are ignored. Reaching a tab through setSelectedIndex keeps the
    // custom bar in step.
    const auto& tabs = viewControllers();
    auto found = std::find(tabs.begin(), tabs.end(), controller);
    if (found == tabs.end())
        return;
    setSelectedIndex(static_cast<size_t>(found - tabs.begin()));
}

void SharedUtilsTabBarController::selectItemAt(size_t index)
{
    if (suTabBar_ && index < suTabBar_->items().size())
        suTabBar_->setSelectItem(suTabBar_->items()[index]);
}

void SharedUtilsTabBarController::viewWillAppear(bool animated)
{
    UITabBarController::viewWillAppear(animated);
    if (suTabBar_)
        tabBar()->bringSubviewToFront(suTabBar_);
}

void SharedUtilsTabBarController::viewDidAppear(bool animated)
{
    UITabBarController::viewDidAppear(animated);
    if (suTabBar_)
        tabBar()->bringSubviewToFront(suTabBar_);
}

void SharedUtilsTabBarController::viewDidLayoutSubviews()
{
    UITabBarController::viewDidLayoutSubviews();
    auto bar = UITabBarController::tabBar();
    // Iterates over a copy because removing a subview changes the platform bar's list. Any view
    // that is not a SharedUtilsTabBar is removed.
    for (const auto& subview : std::vector(bar->subviews())) {
        if (!std::dynamic_pointer_cast<SharedUtilsTabBar>(subview))
            subview->removeFromSuperview();
    }
}

std::optional<size_t> SharedUtilsTabBarController::indexOfItem(const SharedUtilsTabItem& item) const
{
    if (!suTabBar_)
        return std::nullopt;
    const auto& items = suTabBar_->items();
    // Matches by address, not by value.
    auto found = std::find_if(items.begin(), items.end(), [&](const auto& entry) { return entry.get() == &item; });
    if (found == items.end())
        return std::nullopt;
    return static_cast<size_t>(found - items.begin());
}

std::optional<bool> SharedUtilsTabBarController::suTabBarShouldDidSelectItem(SharedUtilsTabBar&, SharedUtilsTabItem& item)
{
    auto index = indexOfItem(item);
    // An item without a controller of its own cannot be chosen.
    if (!index || *index >= viewControllers().size())
        return false;
    // When there is no controller delegate, any item that has its own controller may be chosen.
    auto owner = delegate().lock();
    if (!owner)
        return true;
    return owner->tabBarControllerShouldSelectViewController(*this, *viewControllers()[*index]);
}

void SharedUtilsTabBarController::suTabBarDidSelectItem(SharedUtilsTabBar&, SharedUtilsTabItem& item)
{
    auto index = indexOfItem(item);
    if (!index)
        return;
    // A different tab switches controllers. The current tab instead pops its navigation stack, if
    // it has one.
    if (*index != selectedIndex()) {
        setSelectedIndex(*index);
        return;
    }
    if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(selectedViewController()))
        navigation->popToRootViewControllerAnimated(true);
}
