#pragma once

#include "platform/coredata/NSManagedObjectModel.h"
#include "platform/foundation/NSObject.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class NSManagedObjectContext;

// One object of an entity, living in a context: its attribute values (null when unset) and
// whether it has changes the store does not hold yet. Model classes derive from it and are
// named after their entity.
class NSManagedObject : public NSObject {
public:
    const std::string& entityName() const { return entityName_; }
    // Null for an attribute without a value or one the entity does not have.
    nlohmann::json valueForKey(const std::string& key) const;
    // False, changing nothing, for an attribute the entity does not have or a value of another type.
    bool setValueForKey(const nlohmann::json& value, const std::string& key);
    bool hasChanges() const { return changed_; }
    // Whether the store holds the object (it was saved or fetched).
    bool isSaved() const { return primaryKey_ != 0; }

private:
    friend class NSManagedObjectContext;

    std::string entityName_;
    std::shared_ptr<const NSManagedObjectModel> model_;
    std::map<std::string, nlohmann::json> values_;
    std::int64_t primaryKey_ = 0;
    bool changed_ = false;
};
