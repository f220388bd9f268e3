#pragma once

#include "platform/uikit/UITabBarController.h"
#include "shared_utils/ui/SharedUtilsTabBar.h"
#include "shared_utils/ui/SharedUtilsTabBarDelegate.h"

#include <memory>

// A tab controller that lays its own bar, a SharedUtilsTabBar, over the platform's bar and
// keeps the two selections in step. A tap on the selected tab takes a navigation controller
// back to its root; the controller's delegate may refuse a tab.
//
//   auto tabs = SharedUtilsTabBarController::create();
//   tabs->setViewControllers({ home, settings });
//   tabs->setSuTabBar(bar);   // one item per controller
class SharedUtilsTabBarController : public UITabBarController, public SharedUtilsTabBarDelegate {
public:
    const std::shared_ptr<SharedUtilsTabBar>& suTabBar() const { return suTabBar_; }
    void setSuTabBar(std::shared_ptr<SharedUtilsTabBar> bar);

    // The platform bar, with the custom bar laid over it on every read.
    std::shared_ptr<UITabBar> tabBar() override;
    void setSelectedIndex(size_t index) override;
    void setSelectedViewController(const std::shared_ptr<UIViewController>& controller) override;

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    // The platform's own tab buttons go; the custom bar stays.
    void viewDidLayoutSubviews() override;

    std::optional<bool> suTabBarShouldDidSelectItem(SharedUtilsTabBar& bar, SharedUtilsTabItem& item) override;
    void suTabBarDidSelectItem(SharedUtilsTabBar& bar, SharedUtilsTabItem& item) override;

private:
    std::optional<size_t> indexOfItem(const SharedUtilsTabItem& item) const;
    // The selected item of the custom bar becomes the one at the index, when there is one.
    void selectItemAt(size_t index);

    std::shared_ptr<SharedUtilsTabBar> suTabBar_;
};
