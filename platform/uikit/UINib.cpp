#include "platform/uikit/UINib.h"

#include "platform/foundation/SharedInstances.h"
#include "platform/uikit/UIView.h"

#include <map>

namespace {

// Kept with the shared instances, so that their reset also forgets every registered nib.
struct Nibs {
    std::map<std::string, UINib::Builder> registered;
};

std::map<std::string, UINib::Builder>& nibs()
{
    return kovaline::sharedInstance<Nibs>()->registered;
}

void wake(const std::shared_ptr<UIView>& view)
{
    view->awakeFromNib();
    for (const auto& subview : std::vector(view->subviews()))
        wake(subview);
}

}

void UINib::registerNib(const std::string& name, Builder builder)
{
    nibs()[name] = std::move(builder);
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
    Objects objects = found->second(owner);
    for (const auto& object : objects) {
        if (auto view = std::dynamic_pointer_cast<UIView>(object))
            wake(view);
    }
    return objects;
}
