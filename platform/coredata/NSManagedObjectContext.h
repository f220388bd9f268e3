#pragma once

#include "platform/coredata/NSManagedObject.h"
#include "platform/coredata/NSPersistentStoreCoordinator.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// A scratch pad of model objects on one thread: objects inserted into it or fetched through
// it, saved to the coordinator's store together. An object fetched twice is the same object.
class NSManagedObjectContext : public NSObject {
public:
    const std::shared_ptr<NSPersistentStoreCoordinator>& persistentStoreCoordinator() const { return coordinator_; }
    void setPersistentStoreCoordinator(std::shared_ptr<NSPersistentStoreCoordinator> coordinator) { coordinator_ = std::move(coordinator); }

    // A new object of class T for the entity; nullptr when the model has no such entity.
    template <class T>
    std::shared_ptr<T> insertNewObjectForEntityForName(const std::string& entityName)
    {
        static_assert(std::is_base_of_v<NSManagedObject, T>);
        auto object = std::make_shared<T>();
        if (!adopt(object, entityName))
            return nullptr;
        object->changed_ = true;
        return object;
    }

    // The objects of the entity whose attribute equals the value (bound, never written into
    // the query), saved ones first, then unsaved ones of this context; nothing when the entity
    // or the attribute is not in the model, or the store fails.
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> executeFetchRequest(const std::string& entityName, const std::string& key,
        const nlohmann::json& value)
    {
        static_assert(std::is_base_of_v<NSManagedObject, T>);
        auto found = fetch(entityName, key, value, [] { return std::make_shared<T>(); });
        if (!found)
            return std::nullopt;
        std::vector<std::shared_ptr<T>> typed;
        for (const auto& object : *found) {
            if (auto cast = std::dynamic_pointer_cast<T>(object))
                typed.push_back(cast);
        }
        return typed;
    }

    bool hasChanges() const;
    // Writes every changed object in one transaction; the error when the store refused.
    std::optional<NSError> save();

private:
    using Maker = std::function<std::shared_ptr<NSManagedObject>()>;

    bool adopt(const std::shared_ptr<NSManagedObject>& object, const std::string& entityName);
    std::optional<std::vector<std::shared_ptr<NSManagedObject>>> fetch(const std::string& entityName, const std::string& key,
        const nlohmann::json& value, const Maker& make);
    std::shared_ptr<NSManagedObject> registered(const std::string& entityName, std::int64_t primaryKey) const;
    std::optional<NSError> write(NSManagedObject& object, std::int64_t& primaryKey);

    std::shared_ptr<NSPersistentStoreCoordinator> coordinator_;
    std::vector<std::shared_ptr<NSManagedObject>> objects_;
};
