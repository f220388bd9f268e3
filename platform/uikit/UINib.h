#pragma once

#include "platform/foundation/NSObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Nibs by name: each is a builder that makes the nib's top-level objects in code and connects
// them to the owner (outlets, actions, a controller's view). The resources register theirs.
class UINib {
public:
    using Objects = std::vector<std::shared_ptr<NSObject>>;
    using Builder = std::function<Objects(const std::shared_ptr<NSObject>& owner)>;

    // Registers the nib; false, with a log line naming it, when a nib of that name is registered
    // already (the first one stays).
    static bool registerNib(const std::string& name, Builder builder);
    // Puts the builder in place of the registered nib's, as a test swaps in a double; false, with
    // a log line, when there is none to replace.
    static bool replaceNib(const std::string& name, Builder builder);
    static bool nibExists(const std::string& name);
    // The nib's top-level objects, built with the owner; every view among them and below them
    // is woken (awakeFromNib) once all are connected. Empty for an unknown nib.
    static Objects loadNibNamed(const std::string& name, const std::shared_ptr<NSObject>& owner);
};
