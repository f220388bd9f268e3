/*
 * Keeps a registry, held in a shared instance, with one entry per storyboard name: its scene
 * builders, an optional initial scene, and its segues keyed by source scene and then by segue
 * identifier. The static calls fill the registry. A storyboard object carries only its name and
 * reads the registry each time it instantiates, so scenes registered later are found as well. To
 * instantiate, it runs the scene's controller maker, tags the controller with this storyboard and
 * the identifier, and hands it the view builder. segueFrom looks up the source's segue and
 * instantiates a fresh destination.
 */
#include "platform/uikit/UIStoryboard.h"

#include "platform/foundation/Registration.h"
#include "platform/foundation/SharedInstances.h"

#include <map>
#include <optional>

namespace {

struct SegueEntry {
    std::string destination;
    UIStoryboardSegue::Kind kind;
};

struct StoryboardEntry {
    std::map<std::string, UIStoryboard::Scene> scenes;
    std::optional<std::string> initial;
    // By source scene, then by segue identifier.
    std::map<std::string, std::map<std::string, SegueEntry>> segues;
};

// Kept with the shared instances, so that their reset also forgets every registered scene.
struct Storyboards {
    std::map<std::string, StoryboardEntry> registered;
};

std::map<std::string, StoryboardEntry>& storyboards()
{
    return kovaline::sharedInstance<Storyboards>()->registered;
}

std::string sceneKind(const std::string& storyboardName)
{
    return storyboardName + " scene";
}

std::string segueKind(const std::string& storyboardName, const std::string& sourceIdentifier)
{
    return sceneKind(storyboardName) + " " + sourceIdentifier + "'s segue";
}

}

bool UIStoryboard::registerScene(const std::string& storyboardName, const std::string& identifier, Scene scene, bool isInitial)
{
    // operator[] creates an empty entry for a new storyboard name before registration is tried, so
    // storyboardWithName finds the name even when registration fails.
    auto& entry = storyboards()[storyboardName];
    if (!kovaline::registerOnce(entry.scenes, identifier, std::move(scene), sceneKind(storyboardName)))
        return false;
    // The initial mark is set only when registration succeeds; a later initial scene replaces an
    // earlier one.
    if (isInitial)
        entry.initial = identifier;
    return true;
}

bool UIStoryboard::replaceScene(const std::string& storyboardName, const std::string& identifier, Scene scene)
{
    return kovaline::replaceRegistered(storyboards()[storyboardName].scenes, identifier, std::move(scene), sceneKind(storyboardName));
}

bool UIStoryboard::registerSegue(const std::string& storyboardName, const std::string& sourceIdentifier,
    const std::string& segueIdentifier, const std::string& destinationIdentifier, UIStoryboardSegue::Kind kind)
{
    return kovaline::registerOnce(storyboards()[storyboardName].segues[sourceIdentifier], segueIdentifier,
        SegueEntry { destinationIdentifier, kind }, segueKind(storyboardName, sourceIdentifier));
}

std::shared_ptr<UIStoryboard> UIStoryboard::storyboardWithName(const std::string& name)
{
    // Any earlier lookup or registration with this name creates its entry, including a failed one
    // or one that registers only segues.
    if (!storyboards().contains(name))
        return nullptr;
    return std::make_shared<UIStoryboard>(name);
}

UIStoryboard::UIStoryboard(std::string name)
    : name_(std::move(name))
{
}

std::shared_ptr<UIViewController> UIStoryboard::instantiateInitialViewController()
{
    // operator[] inserts an empty entry for a name that was never registered, which then yields
    // nil.
    const auto& initial = storyboards()[name_].initial;
    return initial ? instantiateViewControllerWithIdentifier(*initial) : nullptr;
}

std::shared_ptr<UIViewController> UIStoryboard::instantiateViewControllerWithIdentifier(const std::string& identifier)
{
    const auto& scenes = storyboards()[name_].scenes;
    auto found = scenes.find(identifier);
    // A scene with no controller maker, or one whose maker returns nil, yields nil.
    if (found == scenes.end() || !found->second.makeController)
        return nullptr;
    auto controller = found->second.makeController(*this);
    if (!controller)
        return nullptr;
    controller->setStoryboard(sharedAs<UIStoryboard>(), identifier);
    if (found->second.buildView)
        controller->setViewBuilder(found->second.buildView);
    return controller;
}

std::shared_ptr<UIStoryboardSegue> UIStoryboard::segueFrom(const std::shared_ptr<UIViewController>& source, const std::string& identifier)
{
    const auto& segues = storyboards()[name_].segues;
    // Segues are looked up by the source's scene identifier and then by segue identifier; a miss
    // at either level gives nil.
    auto fromSource = segues.find(source->sceneIdentifier());
    if (fromSource == segues.end())
        return nullptr;
    auto found = fromSource->second.find(identifier);
    if (found == fromSource->second.end())
        return nullptr;
    // Each call makes a new destination controller; if the destination scene cannot be
    // instantiated, there is no segue.
    auto destination = instantiateViewControllerWithIdentifier(found->second.destination);
    if (!destination)
        return nullptr;
    return std::make_shared<UIStoryboardSegue>(identifier, source, destination, found->second.kind);
}
