/*
 * Edits a navigation stack by finding a controller with a match function, where each public form
 * only changes the match and the choice to push or not. Replacing searches from the bottom of the
 * stack and sets the whole edited copy back on the navigation controller. Popping searches from
 * the top and pops back to the controller found. The name forms compare the class name exactly
 * when replacing, but look for a substring when popping.
 */
#include "shared_utils/ui/UINavigationController+SUNavigationControllerCategory.h"

#include <algorithm>

namespace SUNavigationControllerCategory {

Stack replaceFirstMatching(UINavigationController& navigation, const Match& match,
    const std::shared_ptr<UIViewController>& newController, bool animated, bool pushWhenMissing)
{
    // A copy is made, so the navigation controller's own stack is unchanged until
    // setViewControllers is called.
    Stack stack = navigation.viewControllers();
    auto found = std::find_if(stack.begin(), stack.end(), [&](const auto& entry) { return match(*entry); });
    // A push returns the stack as read back after the push, which includes the new controller.
    if (found == stack.end() && pushWhenMissing) {
        navigation.pushViewController(newController, animated);
        return navigation.viewControllers();
    }
    if (found != stack.end())
        *found = newController;
    // When nothing matched and no push was asked for, the unchanged copy is still set again.
    navigation.setViewControllers(stack, animated);
    return stack;
}

std::optional<Stack> popToFirstMatchingFromTop(UINavigationController& navigation, const Match& match, bool animated)
{
    const Stack& stack = navigation.viewControllers();
    // Reverse iterators make the topmost matching controller win when several match.
    auto found = std::find_if(stack.rbegin(), stack.rend(), [&](const auto& entry) { return match(*entry); });
    if (found == stack.rend())
        return std::nullopt;
    return navigation.popToViewController(*found, animated);
}

Stack replaceViewController(UINavigationController& navigation, const std::shared_ptr<UIViewController>& oldController,
    const std::shared_ptr<UIViewController>& newController, bool animated)
{
    // Matches by address, so only the same instance is replaced, never an equal controller.
    return replaceFirstMatching(navigation, [&](const UIViewController& entry) { return &entry == oldController.get(); }, newController, animated, false);
}

Stack replaceOrPushViewController(UINavigationController& navigation, const std::shared_ptr<UIViewController>& oldController,
    const std::shared_ptr<UIViewController>& newController, bool animated)
{
    return replaceFirstMatching(navigation, [&](const UIViewController& entry) { return &entry == oldController.get(); }, newController, animated, true);
}

Stack replaceViewControllerWithName(UINavigationController& navigation, const std::string& className,
    const std::shared_ptr<UIViewController>& newController, bool animated)
{
    // Only an exact class name matches here, unlike popToViewControllerWithName, which accepts a
    // substring.
    return replaceFirstMatching(navigation, [&](const UIViewController& entry) { return entry.className() == className; }, newController, animated, false);
}

Stack replaceOrPushViewControllerWithName(UINavigationController& navigation, const std::string& className,
    const std::shared_ptr<UIViewController>& newController, bool animated)
{
    return replaceFirstMatching(navigation, [&](const UIViewController& entry) { return entry.className() == className; }, newController, animated, true);
}

std::optional<Stack> popToViewControllerWithName(UINavigationController& navigation, const std::string& text, bool animated)
{
    // An empty text is found in every class name, so it matches the topmost controller.
    return popToFirstMatchingFromTop(navigation, [&](const UIViewController& entry) { return entry.className().find(text) != std::string::npos; }, animated);
}

}
