#pragma once

#include "platform/foundation/NSLog.h"

#include <string>
#include <string_view>
#include <utility>

namespace kovaline {

// The two ways into a registry by identifier (scenes, nibs, named images). A second registration
// of one identifier is a wiring mistake: it is refused with a log line naming the identifier, and
// the caller gets false. Whoever means to swap an entry (a test's double) says so with a replace,
// which needs an entry to replace.
//
//     if (!kovaline::registerOnce(nibs(), name, std::move(builder), "nib"))
//         return false;

template <class Registry, class Value>
bool registerOnce(Registry& registry, const std::string& identifier, Value&& value, std::string_view kind)
{
    auto [entry, added] = registry.try_emplace(identifier, std::forward<Value>(value));
    if (!added)
        NSLog("The {} \"{}\" is already registered: the second registration is refused (replace it to swap it)", kind, identifier);
    return added;
}

template <class Registry, class Value>
bool replaceRegistered(Registry& registry, const std::string& identifier, Value&& value, std::string_view kind)
{
    auto found = registry.find(identifier);
    if (found == registry.end()) {
        NSLog("The {} \"{}\" is not registered: there is nothing to replace", kind, identifier);
        return false;
    }
    found->second = std::forward<Value>(value);
    return true;
}

}
