/*
 * Thin wrappers that load a storyboard by name and instantiate either its initial controller or
 * the controller with a given identifier.
 */
#include "shared_utils/ui/SUStoryboardManger.h"

#include "platform/uikit/UIStoryboard.h"

std::shared_ptr<UIViewController> SUStoryboardManger::createViewControllerWithStoryboardName(const std::string& storyboardName)
{
    auto storyboard = UIStoryboard::storyboardWithName(storyboardName);
    // An unknown storyboard name gives null instead of a call on a missing storyboard.
    return storyboard ? storyboard->instantiateInitialViewController() : nullptr;
}

std::shared_ptr<UIViewController> SUStoryboardManger::createViewControllerWithStoryboardName(const std::string& storyboardName,
    const std::string& viewContorllerName)
{
    auto storyboard = UIStoryboard::storyboardWithName(storyboardName);
    return storyboard ? storyboard->instantiateViewControllerWithIdentifier(viewContorllerName) : nullptr;
}
