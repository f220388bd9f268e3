/*
 * Finds the controller the user actually sees. It starts from a controller and follows
 * presentations, the top of navigation stacks and the selected tab, recursing until none of them
 * applies. currentViewController starts this walk at the key window's root controller.
 */
#include "shared_utils/ui/UIViewController+SUViewControllerCategory.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITabBarController.h"

namespace SUViewControllerCategory {

std::shared_ptr<UIViewController> findBestViewController(const std::shared_ptr<UIViewController>& controller)
{
    if (!controller)
        return nullptr;
    // A presented controller takes precedence over any container, so a modal screen over a tab
    // controller wins over its selected tab.
    if (auto presented = controller->presentedViewController())
        return findBestViewController(presented);
    // A navigation or tab controller with no children is itself the answer, rather than recursing
    // into a missing child.
    if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(controller))
        return navigation->viewControllers().empty() ? controller : findBestViewController(navigation->topViewController());
    if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(controller))
        return tabs->viewControllers().empty() ? controller : findBestViewController(tabs->selectedViewController());
    return controller;
}

std::shared_ptr<UIViewController> currentViewController()
{
    auto window = UIApplication::sharedApplication()->keyWindow();
    // With no key window the walk starts from null, and the result is nullptr.
    return findBestViewController(window ? window->rootViewController() : nullptr);
}

}
