#pragma once

#include "platform/coredata/NSManagedObjectContext.h"
#include "platform/coredata/NSManagedObjectModel.h"
#include "platform/coredata/NSPersistentStoreCoordinator.h"
#include "platform/foundation/ClassName.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

// The object store of one data model kept in the application bundle ("<name>.momd"), in a
// SQLite file "<name>.sqlite" of the documents folder, set up on first use: new objects,
// fetches by one attribute, saves. Model classes derive from NSManagedObject and are named
// after their entity.
//
//   SUCoreDataUtils::sharedUtils()->initWithCoreDataName("Ledger");
//   auto note = SUCoreDataUtils::sharedUtils()->newObject<Note>();
//   note->setValueForKey("流量", "title");
//   SUCoreDataUtils::sharedUtils()->save();
class SUCoreDataUtils {
public:
    static std::shared_ptr<SUCoreDataUtils> sharedUtils();
    // A new random identifier, 36 characters of upper-case hexadecimal groups.
    static std::string generateUUID();

    // Must come before the stack is first used; without a name there is no stack.
    void initWithCoreDataName(const std::string& name);

    // A new object of the entity named after T; nullptr when T is no model class or there is
    // no such entity or no stack.
    template <class T>
    std::shared_ptr<T> newObject()
    {
        if constexpr (!std::is_base_of_v<NSManagedObject, T>) {
            return nullptr;
        } else {
            auto context = managedObjectContext();
            return context ? context->insertNewObjectForEntityForName<T>(kovaline::classNameOf<T>()) : nullptr;
        }
    }
    // The first object of T's entity whose attribute equals the value; nullptr when none, when
    // the attribute is not one of the entity's, or when the fetch fails.
    template <class T>
    std::shared_ptr<T> fetchObject(const std::string& key, const nlohmann::json& value)
    {
        if constexpr (!std::is_base_of_v<NSManagedObject, T>) {
            return nullptr;
        } else {
            auto context = managedObjectContext();
            auto found = context ? context->executeFetchRequest<T>(kovaline::classNameOf<T>(), key, value) : std::nullopt;
            return found && !found->empty() ? found->front() : nullptr;
        }
    }
    // Saves; a failure is printed as "不能保存：…".
    void save();
    // Saves when there are changes; a failure is printed as "Unresolved error …, …".
    void saveContext();
    std::string applicationDocumentsDirectory() const;

    std::shared_ptr<NSManagedObjectModel> managedObjectModel();
    std::shared_ptr<NSPersistentStoreCoordinator> persistentStoreCoordinator();
    std::shared_ptr<NSManagedObjectContext> managedObjectContext();

    const std::optional<std::string>& coreDataName() const { return coreDataName_; }
    const std::optional<std::string>& currentUUID() const { return currentUUID_; }

private:
    std::optional<std::string> coreDataName_;
    std::shared_ptr<NSManagedObjectModel> managedObjectModel_;
    std::shared_ptr<NSPersistentStoreCoordinator> persistentStoreCoordinator_;
    std::shared_ptr<NSManagedObjectContext> managedObjectContext_;
    std::optional<std::string> currentUUID_;
};
