/*
 * Keeps an ordered stack of child controllers; the last one is the top. Every change, whether
 * push, pop or replacement, goes through setViewControllers. It detaches the controllers that left
 * the stack, adopts newcomers as children, then moves the view from the old top to the new one,
 * but only once the view is loaded. Pops use cutStackAt, which splits the stack at a count and
 * returns the removed tail. Only the top is reported for appearance calls, and its view is
 * embedded when the navigation view loads.
 */
#include "platform/uikit/UINavigationController.h"

#include "platform/uikit/UIScreen.h"

#include <algorithm>

std::shared_ptr<UINavigationController> UINavigationController::createWithRootViewController(const std::shared_ptr<UIViewController>& root)
{
    auto navigation = create<UINavigationController>();
    // The root goes through the same path, so a null root leaves an empty stack.
    navigation->setViewControllers({ root }, false);
    return navigation;
}

void UINavigationController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated)
{
    // Null entries are dropped first, so topViewController is null only when the stack is empty.
    std::erase(controllers, nullptr);
    // Captured before the stack is replaced, so showTop can transition away from it.
    auto oldTop = topViewController();
    // Only controllers missing from the new list stop being children; kept ones are left as they
    // are.
    for (const auto& controller : std::vector(stack_)) {
        if (std::find(controllers.begin(), controllers.end(), controller) == controllers.end())
            controller->removeFromParentViewController();
    }
    stack_ = std::move(controllers);
    for (const auto& controller : stack_) {
        // Kept controllers are already children and are not added again, so reordering re-adds
        // nothing.
        if (controller->parentViewController().get() != this)
            addChildViewController(controller);
    }
    showTop(oldTop, animated);
}

void UINavigationController::pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated)
{
    // Pushing null or a controller already in the stack, such as the root, does nothing.
    if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end())
        return;
    auto controllers = stack_;
    controllers.push_back(controller);
    setViewControllers(std::move(controllers), animated);
}

std::shared_ptr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated)
{
    // With zero or one controller nothing pops, so the root always stays.
    if (stack_.size() < 2)
        return nullptr;
    // Keeping all but one leaves exactly one popped controller, which front returns.
    return cutStackAt(stack_.size() - 1, animated).front();
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToRootViewControllerAnimated(bool animated)
{
    // Keeping one leaves the root: stack [A,B,C] returns [B,C]. The empty check keeps cutStackAt
    // within range.
    return stack_.empty() ? std::vector<std::shared_ptr<UIViewController>> {} : cutStackAt(1, animated);
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToViewController(const std::shared_ptr<UIViewController>& controller, bool animated)
{
    auto found = std::find(stack_.begin(), stack_.end(), controller);
    if (found == stack_.end())
        return {};
    // Keeps up to and including the found one: for [A,B,C] and B, index 1 plus 1 keeps two and
    // pops [C].
    return cutStackAt(static_cast<size_t>(found - stack_.begin()) + 1, animated);
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::cutStackAt(size_t keptCount, bool animated)
{
    // The caller guarantees keptCount is at most the stack size. Both parts are copied before
    // setViewControllers replaces stack_.
    std::vector<std::shared_ptr<UIViewController>> popped(stack_.begin() + static_cast<std::ptrdiff_t>(keptCount), stack_.end());
    std::vector<std::shared_ptr<UIViewController>> kept(stack_.begin(), stack_.begin() + static_cast<std::ptrdiff_t>(keptCount));
    setViewControllers(std::move(kept), animated);
    return popped;
}

std::shared_ptr<UIViewController> UINavigationController::topViewController() const
{
    return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<UIViewController> UINavigationController::visibleViewController() const
{
    auto top = topViewController();
    // A presented controller takes precedence over the top.
    if (auto presented = presentedViewController())
        return presented;
    return top;
}

void UINavigationController::loadView()
{
    UIViewController::loadView();
    // If the base class set no view, the controller gets a plain view the size of the screen.
    if (!isViewLoaded())
        setView(UIView::create(UIScreen::mainScreen().bounds()));
    // Changes made before the view loaded only updated the stack, so the current top is embedded
    // here.
    if (auto top = topViewController())
        embedChildView(top, view()->bounds());
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::childrenForAppearance() const
{
    auto top = topViewController();
    // Controllers beneath the top receive no appearance calls.
    return top ? std::vector { top } : std::vector<std::shared_ptr<UIViewController>> {};
}

void UINavigationController::showTop(const std::shared_ptr<UIViewController>& oldTop, bool animated)
{
    if (isViewLoaded())
        transitionBetweenChildren(oldTop, topViewController(), view()->bounds(), animated);
}

std::shared_ptr<UINavigationBar> UINavigationController::navigationBar()
{
    // Built on first access unless setNavigationBar already supplied a bar.
    if (!navigationBar_)
        navigationBar_ = UIView::create<UINavigationBar>();
    return navigationBar_;
}
