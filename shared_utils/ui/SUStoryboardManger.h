#pragma once

#include "platform/uikit/UIViewController.h"

#include <memory>
#include <string>

// Scenes made from storyboards by name.
class SUStoryboardManger {
public:
    // A new instance of the storyboard's initial controller; nil when there is none.
    static std::shared_ptr<UIViewController> createViewControllerWithStoryboardName(const std::string& storyboardName);
    // A new instance of the scene; nil for an unknown storyboard or identifier.
    static std::shared_ptr<UIViewController> createViewControllerWithStoryboardName(const std::string& storyboardName,
        const std::string& viewContorllerName);
};
