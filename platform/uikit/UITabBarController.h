#pragma once

#include "platform/uikit/UITabBar.h"
#include "platform/uikit/UIViewController.h"

#include <memory>
#include <vector>

class UITabBarController;

// Answers a tab bar controller's questions on the user's tab choices.
class UITabBarControllerDelegate {
public:
    virtual ~UITabBarControllerDelegate() = default;
    // Asked only for choices the user makes on the tab bar.
    virtual bool tabBarControllerShouldSelectViewController(UITabBarController&, UIViewController&) { return true; }
    virtual void tabBarControllerDidSelectViewController(UITabBarController&, UIViewController&) { }
};

// Tabs of controllers of which the selected one is shown above the tab bar; a tap on the bar's
// item is the user's choice.
class UITabBarController : public UIViewController, public UITabBarDelegate {
public:
    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return tabs_; }
    // Keeps the selected index when it is still a tab, else selects the first.
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers);
    size_t selectedIndex() const { return selectedIndex_; }
    // Selects the tab, without asking the delegate; an index past the tabs is ignored.
    virtual void setSelectedIndex(size_t index);
    std::shared_ptr<UIViewController> selectedViewController() const;
    virtual void setSelectedViewController(const std::shared_ptr<UIViewController>& controller);
    // A choice of the user on the tab bar: the delegate may refuse it. True when selected.
    bool selectTabByUser(size_t index);

    std::weak_ptr<UITabBarControllerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<UITabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    // The tab bar, holding one item per tab; a storyboard may give a subclass before the view loads.
    virtual std::shared_ptr<UITabBar> tabBar();
    void setTabBar(std::shared_ptr<UITabBar> tabBar);

    void loadView() override;
    void tabBarDidSelectItem(UITabBar& tabBar, UITabBarItem& item) override;

protected:
    std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const override;

private:
    CGRect contentFrame();
    void showSelected(const std::shared_ptr<UIViewController>& oldSelected);

    std::vector<std::shared_ptr<UIViewController>> tabs_;
    size_t selectedIndex_ = 0;
    std::weak_ptr<UITabBarControllerDelegate> delegate_;
    std::shared_ptr<UITabBar> tabBar_;
};
