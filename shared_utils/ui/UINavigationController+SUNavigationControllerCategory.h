#pragma once

#include "platform/uikit/UINavigationController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

// Replacing and popping controllers of a navigation stack by instance, exact class or class name.
namespace SUNavigationControllerCategory {

using Stack = std::vector<std::shared_ptr<UIViewController>>;
using Match = std::function<bool(const UIViewController&)>;

// The first entry from the bottom that matches is replaced in a copy of the stack; the copy is
// set (also when nothing matched) and returned. With pushWhenMissing, no match pushes instead.
Stack replaceFirstMatching(UINavigationController& navigation, const Match& match,
    const std::shared_ptr<UIViewController>& newController, bool animated, bool pushWhenMissing);
// Pops to the first match from the top; the popped controllers, or nullopt when none matches.
std::optional<Stack> popToFirstMatchingFromTop(UINavigationController& navigation, const Match& match, bool animated);

Stack replaceViewController(UINavigationController& navigation, const std::shared_ptr<UIViewController>& oldController,
    const std::shared_ptr<UIViewController>& newController, bool animated);
Stack replaceOrPushViewController(UINavigationController& navigation, const std::shared_ptr<UIViewController>& oldController,
    const std::shared_ptr<UIViewController>& newController, bool animated);
Stack replaceViewControllerWithName(UINavigationController& navigation, const std::string& className,
    const std::shared_ptr<UIViewController>& newController, bool animated);
Stack replaceOrPushViewControllerWithName(UINavigationController& navigation, const std::string& className,
    const std::shared_ptr<UIViewController>& newController, bool animated);
// Pops to the topmost controller whose class name contains the text.
std::optional<Stack> popToViewControllerWithName(UINavigationController& navigation, const std::string& text, bool animated);

// Exactly class T: subclasses do not match.
template <class T>
Stack replaceViewControllerWithClass(UINavigationController& navigation, const std::shared_ptr<UIViewController>& newController, bool animated)
{
    return replaceFirstMatching(navigation, [](const UIViewController& entry) { return typeid(entry) == typeid(T); }, newController, animated, false);
}

template <class T>
Stack replaceOrPushViewControllerWithClass(UINavigationController& navigation, const std::shared_ptr<UIViewController>& newController, bool animated)
{
    return replaceFirstMatching(navigation, [](const UIViewController& entry) { return typeid(entry) == typeid(T); }, newController, animated, true);
}

// Class T or a subclass.
template <class T>
std::optional<Stack> popToViewControllerWithClass(UINavigationController& navigation, bool animated)
{
    return popToFirstMatchingFromTop(navigation, [](const UIViewController& entry) { return dynamic_cast<const T*>(&entry) != nullptr; }, animated);
}

}
