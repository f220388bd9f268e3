/*
 * Keeps a context's objects and moves them between memory and the coordinator's SQLite database.
 * adopt ties an object to an entity, fetch reads rows matching one attribute and merges them with
 * objects already registered, and save writes the changed objects in one transaction. Each entity
 * is a table with a Z_PK column and one column per attribute, and an object's key stays 0 until a
 * save or fetch sets it.
 */
#include "platform/coredata/NSManagedObjectContext.h"

#include "platform/coredata/SqliteStatement.h"

#include <sqlite3.h>

namespace {

constexpr std::int64_t kSaveError = 134030;
constexpr const char* kPrimaryKeyColumn = "Z_PK";

NSError storeError(sqlite3* database)
{
    // Every store failure carries the same code in the Cocoa domain, with SQLite's message, or a
    // fixed text when there is no database.
    return NSError(NSCocoaErrorDomain, kSaveError, database ? sqlite3_errmsg(database) : "There is no store.");
}

// Whether two attribute values are equal as the store compares them (booleans as numbers).
bool sameValue(const nlohmann::json& first, const nlohmann::json& second)
{
    // true equals 1 and false equals 0, so an unsaved object holding true matches a query value of
    // 1, and the other way round.
    auto asNumber = [](const nlohmann::json& value) { return value.is_boolean() ? nlohmann::json(value.get<bool>() ? 1 : 0) : value; };
    return asNumber(first) == asNumber(second);
}

}

bool NSManagedObjectContext::adopt(const std::shared_ptr<NSManagedObject>& object, const std::string& entityName)
{
    // Adoption fails without a coordinator or for an entity the model lacks; success sets the
    // entity and model and registers the object.
    if (!coordinator_ || !coordinator_->managedObjectModel()->entityNamed(entityName))
        return false;
    object->entityName_ = entityName;
    object->model_ = coordinator_->managedObjectModel();
    objects_.push_back(object);
    return true;
}

std::shared_ptr<NSManagedObject> NSManagedObjectContext::registered(const std::string& entityName, std::int64_t primaryKey) const
{
    // A row already loaded keeps resolving to the same object, so fetch does not overwrite that
    // object's unsaved edits with stored values.
    for (const auto& object : objects_) {
        if (object->primaryKey_ == primaryKey && object->entityName_ == entityName)
            return object;
    }
    return nullptr;
}

std::optional<std::vector<std::shared_ptr<NSManagedObject>>> NSManagedObjectContext::fetch(const std::string& entityName,
    const std::string& key, const nlohmann::json& value, const Maker& make)
{
    if (!coordinator_ || !coordinator_->database())
        return std::nullopt;
    const auto* attributes = coordinator_->managedObjectModel()->entityNamed(entityName);
    if (!attributes || !attributes->contains(key))
        return std::nullopt;
    // Column 0 is always Z_PK, followed by the attributes in the model's order; names holds the
    // same order, so column i maps to names[i].
    std::vector<std::string> names { kPrimaryKeyColumn };
    std::string columns = kovaline::quotedIdentifier(kPrimaryKeyColumn);
    for (const auto& [attribute, type] : *attributes) {
        names.push_back(attribute);
        columns += ", " + kovaline::quotedIdentifier(attribute);
    }
    sqlite3* database = coordinator_->database();
    // IS rather than = lets a null value match rows whose column is NULL.
    kovaline::SqliteStatement query(database, "SELECT " + columns + " FROM " + kovaline::quotedIdentifier(entityName) + " WHERE "
            + kovaline::quotedIdentifier(key) + " IS ? ORDER BY " + kovaline::quotedIdentifier(kPrimaryKeyColumn));
    if (!query.isValid() || !query.bind(1, value))
        return std::nullopt;
    std::vector<std::shared_ptr<NSManagedObject>> found;
    int status = SQLITE_ROW;
    while ((status = query.step()) == SQLITE_ROW) {
        const std::int64_t primaryKey = query.column(0).get<std::int64_t>();
        if (auto known = registered(entityName, primaryKey)) {
            found.push_back(known);
            continue;
        }
        auto object = make();
        // If a made object cannot be adopted, the whole fetch fails.
        if (!adopt(object, entityName))
            return std::nullopt;
        object->primaryKey_ = primaryKey;
        for (std::size_t i = 1; i < names.size(); ++i) {
            auto stored = query.column(static_cast<int>(i));
            // Integers stored for Boolean attributes come back as true or false (1 gives true).
            // NULL columns leave the attribute unset, so valueForKey returns null for them.
            if (attributes->at(names[i]) == NSAttributeType::Boolean && stored.is_number_integer())
                stored = stored.get<std::int64_t>() != 0;
            if (!stored.is_null())
                object->values_[names[i]] = stored;
        }
        found.push_back(object);
    }
    // Any status other than SQLITE_DONE after the rows is an error, and the partial results are
    // dropped.
    if (status != SQLITE_DONE)
        return std::nullopt;
    // Unsaved objects of the entity whose value matches are appended after the stored rows, in
    // registration order.
    for (const auto& object : objects_) {
        if (!object->isSaved() && object->entityName_ == entityName && sameValue(object->valueForKey(key), value))
            found.push_back(object);
    }
    return found;
}

bool NSManagedObjectContext::hasChanges() const
{
    for (const auto& object : objects_) {
        if (object->changed_)
            return true;
    }
    return false;
}

std::optional<NSError> NSManagedObjectContext::write(NSManagedObject& object, std::int64_t& primaryKey)
{
    sqlite3* database = coordinator_->database();
    const auto* attributes = coordinator_->managedObjectModel()->entityNamed(object.entityName_);
    std::vector<nlohmann::json> values;
    std::string assignments;
    std::string columns;
    std::string places;
    // Every attribute is bound, set or not, in the model's order; an unset attribute binds as
    // null.
    for (const auto& [attribute, type] : *attributes) {
        const std::string separator = values.empty() ? "" : ", ";
        assignments += separator + kovaline::quotedIdentifier(attribute) + " = ?";
        columns += separator + kovaline::quotedIdentifier(attribute);
        places += separator + "?";
        values.push_back(object.valueForKey(attribute));
    }
    const std::string table = kovaline::quotedIdentifier(object.entityName_);
    std::string sql = object.isSaved()
        ? "UPDATE " + table + " SET " + assignments + " WHERE " + kovaline::quotedIdentifier(kPrimaryKeyColumn) + " = ?"
        : (values.empty() ? "INSERT INTO " + table + " DEFAULT VALUES" : "INSERT INTO " + table + " (" + columns + ") VALUES (" + places + ")");
    // A saved object of an entity with no attributes has nothing to update and succeeds without
    // SQL; an unsaved one inserts a row of defaults to get a key.
    if (object.isSaved() && values.empty())
        return std::nullopt;
    kovaline::SqliteStatement statement(database, sql);
    if (!statement.isValid())
        return storeError(database);
    int position = 1;
    for (const auto& value : values)
        statement.bind(position++, value);
    // For an UPDATE, the primary key binds last, after all attribute placeholders.
    if (object.isSaved())
        statement.bind(position, object.primaryKey_);
    if (statement.step() != SQLITE_DONE)
        return storeError(database);
    // A new row's key is the rowid SQLite has just assigned.
    primaryKey = object.isSaved() ? object.primaryKey_ : sqlite3_last_insert_rowid(database);
    return std::nullopt;
}

std::optional<NSError> NSManagedObjectContext::save()
{
    // Without a coordinator or database, the save fails with the fixed no-store message.
    if (!coordinator_ || !coordinator_->database())
        return storeError(nullptr);
    sqlite3* database = coordinator_->database();
    if (sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return storeError(database);
    std::vector<std::pair<std::shared_ptr<NSManagedObject>, std::int64_t>> written;
    for (const auto& object : objects_) {
        if (!object->changed_)
            continue;
        std::int64_t primaryKey = 0;
        if (auto error = write(*object, primaryKey)) {
            // The first failed write rolls back the transaction, undoing the earlier writes of
            // this save.
            sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
            return error;
        }
        written.emplace_back(object, primaryKey);
    }
    if (sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        auto error = storeError(database);
        // A failed COMMIT can leave the transaction open, so it is rolled back explicitly.
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        return error;
    }
    // Keys and change flags are applied only after COMMIT succeeds, so a failed save leaves every
    // object as it was, and unsaved objects stay unsaved.
    for (auto& [object, primaryKey] : written) {
        object->primaryKey_ = primaryKey;
        object->changed_ = false;
    }
    return std::nullopt;
}
