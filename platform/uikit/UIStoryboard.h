#pragma once

#include "platform/uikit/UIStoryboardSegue.h"
#include "platform/uikit/UIViewController.h"

#include <functional>
#include <memory>
#include <string>

// A storyboard as a registry of scene builders by storyboard name and scene identifier
// (equal to the controller's class name), with one initial scene and the segues between scenes.
// The resources register their storyboards at start:
//
//   UIStoryboard::registerScene("Main", "LoginViewController", {
//       [](UIStoryboard&) { return UIViewController::create<LoginViewController>(); },
//       buildLoginView });
class UIStoryboard : public NSObject {
public:
    struct Scene {
        // Makes the controller (containers also make their children from the storyboard).
        std::function<std::shared_ptr<UIViewController>(UIStoryboard& storyboard)> makeController;
        // Builds the controller's view when it loads; nullptr for containers and plain views.
        UIViewController::ViewBuilder buildView;
    };

    // Registers the scene; false, with a log line naming the identifier, when the storyboard has a
    // scene of that identifier already (the first one stays).
    static bool registerScene(const std::string& storyboardName, const std::string& identifier, Scene scene, bool isInitial = false);
    // Puts the scene in place of the registered one of that identifier, as a test swaps in a
    // double; false, with a log line, when there is none to replace.
    static bool replaceScene(const std::string& storyboardName, const std::string& identifier, Scene scene);
    // Registers the segue leaving the source's scene; false, with a log line naming it, when that
    // scene has a segue of that identifier already (the first one stays).
    static bool registerSegue(const std::string& storyboardName, const std::string& sourceIdentifier,
        const std::string& segueIdentifier, const std::string& destinationIdentifier, UIStoryboardSegue::Kind kind);
    // nil when no scene of that storyboard was registered.
    static std::shared_ptr<UIStoryboard> storyboardWithName(const std::string& name);

    explicit UIStoryboard(std::string name);

    const std::string& name() const { return name_; }
    // A new instance of the initial scene; nil when the storyboard has none.
    std::shared_ptr<UIViewController> instantiateInitialViewController();
    // A new instance of the scene; nil for an unknown identifier.
    std::shared_ptr<UIViewController> instantiateViewControllerWithIdentifier(const std::string& identifier);
    // The segue of that identifier leaving the source's scene, with a new destination; nil when none.
    std::shared_ptr<UIStoryboardSegue> segueFrom(const std::shared_ptr<UIViewController>& source, const std::string& identifier);

private:
    std::string name_;
};
