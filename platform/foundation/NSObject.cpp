/*
 * Reports the dynamic type's name through classNameOf, and keeps associated values in a map keyed
 * by caller addresses under a mutex; storing nullptr erases the key.
 */
#include "platform/foundation/NSObject.h"

#include "platform/foundation/ClassName.h"

std::string NSObject::className() const
{
    return kovaline::classNameOf(typeid(*this));
}

void NSObject::setAssociatedObject(const void* key, std::shared_ptr<void> value)
{
    std::lock_guard lock(associationsMutex_);
    if (value)
        associations_[key] = std::move(value);
    else
        associations_.erase(key);
}

std::shared_ptr<void> NSObject::associatedObject(const void* key) const
{
    std::lock_guard lock(associationsMutex_);
    auto found = associations_.find(key);
    return found == associations_.end() ? nullptr : found->second;
}
