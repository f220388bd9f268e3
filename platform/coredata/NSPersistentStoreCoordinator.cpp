/*
 * Opens one SQLite file for a model and brings its tables in line with the model's entities.
 * addPersistentStoreWithType checks the store type and opens the file, then calls prepareTables.
 * prepareTables creates a missing table per entity, or adds missing columns when migration is
 * allowed. On any failure the handle is closed again, so database() stays nullptr; a call after
 * success returns without reopening.
 */
#include "platform/coredata/NSPersistentStoreCoordinator.h"

#include "platform/coredata/SqliteStatement.h"

#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <set>

namespace {

constexpr std::int64_t kStoreOpenError = 256;
constexpr std::int64_t kIncompatibleStoreError = 134100;
constexpr std::int64_t kUnknownStoreTypeError = 134010;
constexpr const char* kStorePrimaryKeyColumn = "Z_PK";

// Booleans are stored as 0 or 1 integers, and dates as real seconds.
const char* sqlType(NSAttributeType type)
{
    switch (type) {
    case NSAttributeType::String:
        return "TEXT";
    case NSAttributeType::Integer:
    case NSAttributeType::Boolean:
        return "INTEGER";
    case NSAttributeType::Double:
    case NSAttributeType::Date:
        return "REAL";
    }
    // Reached only for an enum value outside the listed ones.
    return "BLOB";
}

bool optionOn(const nlohmann::json& options, const char* key)
{
    if (!options.is_object())
        return false;
    auto found = options.find(key);
    // An option counts as on only when it is the boolean true; the string "true" or the number 1
    // leaves it off.
    return found != options.end() && found->is_boolean() && found->get<bool>();
}

}

NSPersistentStoreCoordinator::NSPersistentStoreCoordinator(std::shared_ptr<const NSManagedObjectModel> model)
    : model_(std::move(model))
{
}

NSPersistentStoreCoordinator::~NSPersistentStoreCoordinator()
{
    // sqlite3_close accepts nullptr, so destroying a coordinator that never opened a store does
    // nothing here.
    sqlite3_close(database_);
}

std::optional<NSError> NSPersistentStoreCoordinator::addPersistentStoreWithType(const std::string& storeType,
    const std::optional<std::string>&, const std::string& path, const nlohmann::json& options)
{
    if (storeType != NSSQLiteStoreType)
        return NSError(NSCocoaErrorDomain, kUnknownStoreTypeError, "The store type is not known.");
    // A store that is already open is kept; the new path and options are ignored and no error is
    // returned.
    if (database_)
        return std::nullopt;
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 leaves the handle null only when it cannot allocate it. Otherwise the
        // handle carries the error text and must still be closed.
        std::string message = database ? sqlite3_errmsg(database) : "out of memory";
        sqlite3_close(database);
        return NSError(NSCocoaErrorDomain, kStoreOpenError, "The store could not be opened: " + message);
    }
    database_ = database;
    // Migration needs both options true; either one alone leaves it off.
    const bool migrate = optionOn(options, NSMigratePersistentStoresAutomaticallyOption)
        && optionOn(options, NSInferMappingModelAutomaticallyOption);
    // On failure the handle is closed and cleared so a later call can try again. Tables already
    // made for earlier entities stay in the file.
    if (auto error = prepareTables(migrate)) {
        sqlite3_close(database_);
        database_ = nullptr;
        return error;
    }
    return std::nullopt;
}

std::optional<NSError> NSPersistentStoreCoordinator::prepareTables(bool migrate)
{
    for (const auto& [entity, attributes] : model_->entities()) {
        std::set<std::string> columns;
        kovaline::SqliteStatement info(database_, "SELECT name FROM pragma_table_info(?)");
        if (!info.isValid() || !info.bind(1, entity))
            return NSError(NSCocoaErrorDomain, kStoreOpenError, sqlite3_errmsg(database_));
        while (info.step() == SQLITE_ROW)
            columns.insert(info.column(0).get<std::string>());
        std::vector<std::string> statements;
        if (columns.empty()) {
            // Every table gets an autoincrementing Z_PK key ahead of the attribute columns.
            std::string sql = "CREATE TABLE " + kovaline::quotedIdentifier(entity) + " (" + kovaline::quotedIdentifier(kStorePrimaryKeyColumn)
                + " INTEGER PRIMARY KEY AUTOINCREMENT";
            for (const auto& [attribute, type] : attributes)
                sql += ", " + kovaline::quotedIdentifier(attribute) + " " + sqlType(type);
            statements.push_back(sql + ")");
        } else {
            // Only columns the model adds are handled. Columns the store has but the model lacks
            // are left alone, and the types of existing columns are not compared.
            for (const auto& [attribute, type] : attributes) {
                if (columns.contains(attribute))
                    continue;
                // Without migration, the first missing column refuses the store before any ALTER
                // runs for this entity.
                if (!migrate)
                    return NSError(NSCocoaErrorDomain, kIncompatibleStoreError,
                        "The model used to open the store is incompatible with the one used to create the store.");
                statements.push_back("ALTER TABLE " + kovaline::quotedIdentifier(entity) + " ADD COLUMN "
                    + kovaline::quotedIdentifier(attribute) + " " + sqlType(type));
            }
        }
        // Statements run one at a time outside a transaction, so a failure part way leaves earlier
        // changes in place.
        for (const auto& sql : statements) {
            kovaline::SqliteStatement change(database_, sql);
            if (!change.isValid() || change.step() != SQLITE_DONE)
                return NSError(NSCocoaErrorDomain, kStoreOpenError, sqlite3_errmsg(database_));
        }
    }
    return std::nullopt;
}
