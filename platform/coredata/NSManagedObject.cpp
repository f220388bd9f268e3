/*
 * Reads and writes an object's attribute values. Each write is checked against the entity's
 * attributes in the model, and a successful write marks the object changed so that the context's
 * save stores it.
 */
#include "platform/coredata/NSManagedObject.h"

nlohmann::json NSManagedObject::valueForKey(const std::string& key) const
{
    auto found = values_.find(key);
    return found == values_.end() ? nlohmann::json() : found->second;
}

bool NSManagedObject::setValueForKey(const nlohmann::json& value, const std::string& key)
{
    // An object not yet adopted by a context has no model and refuses every write.
    const auto* attributes = model_ ? model_->entityNamed(entityName_) : nullptr;
    if (!attributes)
        return false;
    auto attribute = attributes->find(key);
    if (attribute == attributes->end() || !NSManagedObjectModel::valueFits(attribute->second, value))
        return false;
    values_[key] = value;
    changed_ = true;
    return true;
}
