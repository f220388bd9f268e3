#pragma once

#include "platform/coredata/NSManagedObjectModel.h"
#include "platform/foundation/NSError.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>

struct sqlite3;

inline constexpr const char* NSSQLiteStoreType = "SQLite";
inline constexpr const char* NSMigratePersistentStoresAutomaticallyOption = "NSMigratePersistentStoresAutomaticallyOption";
inline constexpr const char* NSInferMappingModelAutomaticallyOption = "NSInferMappingModelAutomaticallyOption";
inline constexpr const char* NSCocoaErrorDomain = "NSCocoaErrorDomain";

// Connects a model to its store: one SQLite file with a table per entity and a column per
// attribute. With both migration options on, a store made from an older model gains the new
// attributes' columns; otherwise such a store is refused.
class NSPersistentStoreCoordinator : public NSObject {
public:
    explicit NSPersistentStoreCoordinator(std::shared_ptr<const NSManagedObjectModel> model);
    ~NSPersistentStoreCoordinator() override;

    // Opens (or makes) the store; the error when it cannot be used. Only SQLite stores exist.
    std::optional<NSError> addPersistentStoreWithType(const std::string& storeType, const std::optional<std::string>& configuration,
        const std::string& path, const nlohmann::json& options);

    const std::shared_ptr<const NSManagedObjectModel>& managedObjectModel() const { return model_; }
    // The open store; nullptr before one was added.
    sqlite3* database() const { return database_; }

private:
    std::optional<NSError> prepareTables(bool migrate);

    std::shared_ptr<const NSManagedObjectModel> model_;
    sqlite3* database_ = nullptr;
};
