/*
 * Keeps a map from nib name to builder inside a shared instance and registers or replaces builders
 * through shared registration helpers. Loading runs the named builder with the owner, then wakes
 * every view among the returned objects and all their subviews, each parent before its children.
 */
#include "platform/uikit/UINib.h"

#include "platform/foundation/Registration.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/uikit/UIView.h"

#include <map>

namespace {

constexpr const char* kNibKind = "nib";

// Kept with the shared instances, so that their reset also forgets every registered nib.
struct Nibs {
    std::map<std::string, UINib::Builder> registered;
};

std::map<std::string, UINib::Builder>& nibs()
{
    // The map is fetched from the shared instance on every call rather than cached.
    return kovaline::sharedInstance<Nibs>()->registered;
}

void wake(const std::shared_ptr<UIView>& view)
{
    // The parent wakes before its subviews.
    view->awakeFromNib();
    // Iterates a copy, so an awakeFromNib that adds or removes subviews does not disturb the walk.
    for (const auto& subview : std::vector(view->subviews()))
        wake(subview);
}

}

bool UINib::registerNib(const std::string& name, Builder builder)
{
    return kovaline::registerOnce(nibs(), name, std::move(builder), kNibKind);
}

bool UINib::replaceNib(const std::string& name, Builder builder)
{
    return kovaline::replaceRegistered(nibs(), name, std::move(builder), kNibKind);
}

bool UINib::nibExists(const std::string& name)
{
    return nibs().contains(name);
}

UINib::Objects UINib::loadNibNamed(const std::string& name, const std::shared_ptr<NSObject>& owner)
{
    auto found = nibs().find(name);
    if (found == nibs().end())
        return {};
    // The builder creates and connects every object before any of them is woken.
    Objects objects = found->second(owner);
    for (const auto& object : objects) {
        // Objects that are not views, such as controllers, are not woken.
        if (auto view = std::dynamic_pointer_cast<UIView>(object))
            wake(view);
    }
    return objects;
}
