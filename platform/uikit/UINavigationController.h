#pragma once

#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UIViewController.h"

#include <memory>
#include <vector>

// A stack of controllers of which the top one is shown; pushing and popping move the
// appearance calls from one top to the next.
class UINavigationController : public UIViewController {
public:
    static std::shared_ptr<UINavigationController> createWithRootViewController(const std::shared_ptr<UIViewController>& root);

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated);
    // A controller already in the stack is not pushed again.
    void pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
    // The popped controller; nil when only the root is left.
    std::shared_ptr<UIViewController> popViewControllerAnimated(bool animated);
    // The popped controllers, bottom first.
    std::vector<std::shared_ptr<UIViewController>> popToRootViewControllerAnimated(bool animated);
    // The popped controllers, bottom first; empty when the controller is not in the stack.
    std::vector<std::shared_ptr<UIViewController>> popToViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
    std::shared_ptr<UIViewController> topViewController() const;
    // The top controller, or what it presents.
    std::shared_ptr<UIViewController> visibleViewController() const;

    // The bar, of the platform's class unless one was written in its place (the composer's
    // owner may, through the key "navigationBar").
    std::shared_ptr<UINavigationBar> navigationBar();
    void setNavigationBar(std::shared_ptr<UINavigationBar> bar) { navigationBar_ = std::move(bar); }
    bool isNavigationBarHidden() const { return navigationBarHidden_; }
    void setNavigationBarHidden(bool hidden, bool) { navigationBarHidden_ = hidden; }

    void loadView() override;

protected:
    std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const override;

private:
    std::vector<std::shared_ptr<UIViewController>> cutStackAt(size_t keptCount, bool animated);
    void showTop(const std::shared_ptr<UIViewController>& oldTop, bool animated);

    std::vector<std::shared_ptr<UIViewController>> stack_;
    bool navigationBarHidden_ = false;
    std::shared_ptr<UINavigationBar> navigationBar_;
};
