#pragma once

#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>

enum class NSAttributeType { String, Integer, Double, Boolean, Date };

// The entities a store holds and their typed attributes, read from a compiled model: a JSON
// file "<name>.momd" of the bundle:
//
//   { "entities": { "Note": { "title": "string", "count": "integer", "amount": "double",
//                             "done": "boolean", "created": "date" } } }
//
// Entity and attribute names are identifiers (letters, digits, "_", not starting with a digit).
class NSManagedObjectModel : public NSObject {
public:
    using Attributes = std::map<std::string, NSAttributeType>;

    // Nothing when the file cannot be read or is not such a model.
    static std::shared_ptr<NSManagedObjectModel> modelWithContentsOfPath(const std::string& path);

    const std::map<std::string, Attributes>& entities() const { return entities_; }
    const Attributes* entityNamed(const std::string& name) const;
    // Whether the value fits the attribute's type (dates are seconds since 1970).
    static bool valueFits(NSAttributeType type, const nlohmann::json& value);

private:
    std::map<std::string, Attributes> entities_;
};
