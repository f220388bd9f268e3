/*
 * Owns the tab controllers as children, mirrors their tab bar items on a tab bar made on demand,
 * and keeps one selected index. Selection from code goes through setSelectedIndex. A tap travels
 * from the button to the bar, then to tabBarDidSelectItem and selectTabByUser, where the delegate
 * may refuse it. showSelected updates the bar's selected item and, once the view is loaded, swaps
 * the child views beneath the bar.
 */
#include "platform/uikit/UITabBarController.h"

#include "platform/uikit/UIScreen.h"

#include <algorithm>

void UITabBarController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers)
{
    // The old selection is captured before anything changes, so showSelected can transition away
    // from it.
    auto oldSelected = selectedViewController();
    for (const auto& tab : std::vector(tabs_))
        tab->removeFromParentViewController();
    // Null entries are dropped, so every remaining tab has a controller.
    std::erase(controllers, nullptr);
    tabs_ = std::move(controllers);
    std::vector<std::shared_ptr<UITabBarItem>> items;
    for (const auto& tab : tabs_) {
        addChildViewController(tab);
        items.push_back(tab->tabBarItem());
    }
    tabBar()->setItems(std::move(items));
    // Example: index 3 with the tabs cut to 2 falls back to 0; an index still in range stays, even
    // if it now names a different controller.
    if (selectedIndex_ >= tabs_.size())
        selectedIndex_ = 0;
    showSelected(oldSelected);
}

void UITabBarController::setSelectedIndex(size_t index)
{
    if (index >= tabs_.size())
        return;
    auto oldSelected = selectedViewController();
    selectedIndex_ = index;
    showSelected(oldSelected);
}

std::shared_ptr<UIViewController> UITabBarController::selectedViewController() const
{
    return selectedIndex_ < tabs_.size() ? tabs_[selectedIndex_] : nullptr;
}

void UITabBarController::setSelectedViewController(const std::shared_ptr<UIViewController>& controller)
{
    auto found = std::find(tabs_.begin(), tabs_.end(), controller);
    // A controller that is not among the tabs is ignored.
    if (found != tabs_.end())
        setSelectedIndex(static_cast<size_t>(found - tabs_.begin()));
}

bool UITabBarController::selectTabByUser(size_t index)
{
    if (index >= tabs_.size())
        return false;
    auto chosen = tabs_[index];
    auto delegate = delegate_.lock();
    // The delegate is asked only here; a refusal leaves the selection unchanged and skips the
    // did-select call.
    if (delegate && !delegate->tabBarControllerShouldSelectViewController(*this, *chosen))
        return false;
    setSelectedIndex(index);
    if (delegate)
        delegate->tabBarControllerDidSelectViewController(*this, *chosen);
    return true;
}

std::shared_ptr<UITabBar> UITabBarController::tabBar()
{
    // Made on first use, so the bar exists even before the view loads.
    if (!tabBar_)
        setTabBar(UIView::create<UITabBar>());
    return tabBar_;
}

void UITabBarController::setTabBar(std::shared_ptr<UITabBar> tabBar)
{
    // A replacement bar takes over the old bar's items and selected item, so supplying a subclass
    // after setViewControllers keeps the tabs.
    if (tabBar_ && tabBar) {
        tabBar->setItems(tabBar_->items());
        tabBar->setSelectedItem(tabBar_->selectedItem());
    }
    tabBar_ = std::move(tabBar);
    if (tabBar_)
        tabBar_->setDelegate(std::dynamic_pointer_cast<UITabBarDelegate>(shared_from_this()));
}

void UITabBarController::tabBarDidSelectItem(UITabBar&, UITabBarItem& item)
{
    // Items are matched by identity, not by title.
    auto found = std::find_if(tabs_.begin(), tabs_.end(), [&](const auto& tab) { return tab->tabBarItem().get() == &item; });
    if (found != tabs_.end())
        selectTabByUser(static_cast<size_t>(found - tabs_.begin()));
}

CGRect UITabBarController::contentFrame()
{
    CGRect bounds = view()->bounds();
    // The content fills the view above the 49-point bar; a view 568 high gives a content height of
    // 519.
    return CGRectMake(0, 0, bounds.size.width, bounds.size.height - UITabBar::kHeight);
}

void UITabBarController::loadView()
{
    UIViewController::loadView();
    // Falls back to a plain view the size of the screen when the base loadView made none.
    if (!isViewLoaded())
        setView(UIView::create(UIScreen::mainScreen().bounds()));
    CGRect bounds = view()->bounds();
    auto bar = tabBar();
    bar->setFrame(CGRectMake(0, bounds.size.height - UITabBar::kHeight, bounds.size.width, UITabBar::kHeight));
    // Flexible width and top margin keep the bar pinned to the bottom at full width when the view
    // resizes.
    bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    view()->addSubview(bar);
    if (auto selected = selectedViewController())
        embedChildView(selected, contentFrame());
}

std::vector<std::shared_ptr<UIViewController>> UITabBarController::childrenForAppearance() const
{
    auto selected = selectedViewController();
    return selected ? std::vector { selected } : std::vector<std::shared_ptr<UIViewController>> {};
}

void UITabBarController::showSelected(const std::shared_ptr<UIViewController>& oldSelected)
{
    auto selected = selectedViewController();
    tabBar()->setSelectedItem(selected ? selected->tabBarItem() : nullptr);
    // Before the view loads, only the bar's selection is updated; loadView embeds the selected
    // child later.
    if (!isViewLoaded())
        return;
    transitionBetweenChildren(oldSelected, selected, contentFrame(), false);
    // Brought to the front so the child's view does not cover the bar.
    view()->bringSubviewToFront(tabBar());
}
