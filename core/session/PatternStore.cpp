/*
 * Keeps each phone's gesture-pattern digest in a SQLite file in the documents folder, one row per
 * phone keyed by tel. Every operation opens the file afresh and closes it when its handle leaves
 * scope; the folder and file are made private to the user before SQLite touches them. create makes
 * the table; until it has run, a lookup finds no row and each write reports SQLite's error. Errors
 * go to an optional text, written only on failure.
 */
#include "core/session/PatternStore.h"

#include "platform/foundation/NSPathUtilities.h"
#include "platform/foundation/PrivateFiles.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

namespace kovaline {
namespace {

// tel is the primary key, so a second insert for one phone fails; save updates instead when a row
// already exists.
constexpr const char* kCreateTable = "create table if not exists UserInfoTable (tel text primary key, patternpwd text)";
constexpr const char* kSelectRow = "select * from UserInfoTable where tel=?";
constexpr const char* kUpdateRow = "update UserInfoTable set patternpwd=? where tel=?";
constexpr const char* kInsertRow = "insert into UserInfoTable (tel, patternpwd) values (?, ?)";
constexpr const char* kDeleteRow = "delete from UserInfoTable where tel=?";
// Found by name, because "select *" leaves the column order to the table.
constexpr const char* kDigestColumn = "patternpwd";

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

void report(std::string* error, const std::string& text)
{
    // A null pointer means the caller does not want the text.
    if (error)
        *error = text;
}

// Makes the folder the user's alone, with any folder missing above it.
bool makePrivateFolder(const std::filesystem::path& folder, std::string* error)
{
    if (PrivateFiles::makeOwnFolder(folder.string()))
        return true;
    report(error, std::strerror(errno));
    return false;
}

// Creates the file when it is missing, and keeps it the user's alone: SQLite would create it
// with the mode its build chooses, and its journal takes the file's mode.
bool makePrivateFile(const std::string& path, std::string* error)
{
    if (PrivateFiles::makeFile(path))
        return true;
    report(error, std::strerror(errno));
    return false;
}

Database open(const std::string& path, std::string* error)
{
    // Shares the deleter type, so both returns have one type.
    Database none(nullptr, &sqlite3_close);
    if (!makePrivateFile(path, error))
        return none;
    sqlite3* handle = nullptr;
    // READWRITE without CREATE needs the file to exist, which makePrivateFile ensured just above.
    int opened = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    Database database(handle, &sqlite3_close);
    if (opened != SQLITE_OK) {
        // The handle can be set even on failure and carries the message; database closes it when
        // none is returned.
        report(error, sqlite3_errmsg(handle));
        return none;
    }
    return database;
}

// The statement with its arguments bound in order (none binds NULL); null, with the error, when
// it cannot be prepared, as on a file without the table.
Statement prepare(sqlite3& database, const char* text, std::initializer_list<std::optional<std::string>> arguments,
    std::string* error)
{
    sqlite3_stmt* handle = nullptr;
    // A length of -1 reads the statement up to its terminating nul.
    if (sqlite3_prepare_v2(&database, text, -1, &handle, nullptr) != SQLITE_OK) {
        report(error, sqlite3_errmsg(&database));
        return Statement(nullptr, &sqlite3_finalize);
    }
    Statement statement(handle, &sqlite3_finalize);
    // SQLite numbers its parameters from 1.
    int index = 1;
    for (const auto& argument : arguments) {
        if (argument)
            sqlite3_bind_text(handle, index, argument->c_str(), static_cast<int>(argument->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(handle, index);
        ++index;
    }
    return statement;
}

std::optional<std::string> textOfColumn(sqlite3_stmt& statement, const char* name)
{
    for (int column = 0; column < sqlite3_column_count(&statement); ++column) {
        if (std::strcmp(sqlite3_column_name(&statement, column), name) != 0)
            continue;
        const auto* text = sqlite3_column_text(&statement, column);
        // A NULL column reads as none.
        if (!text)
            return std::nullopt;
        // The length comes from sqlite3_column_bytes, so the text is taken whole rather than up to
        // the first nul byte.
        return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(&statement, column)));
    }
    return std::nullopt;
}

std::string documentsFolder()
{
    return NSSearchPathForDirectoriesInDomains(NSDocumentDirectory, NSUserDomainMask, true).front();
}

}

PatternStore::PatternStore()
    : path_((std::filesystem::path(documentsFolder()) / kFileName).string())
{
}

bool PatternStore::create(std::string* error) const
{
    // The folder is made before open, which would otherwise fail to create the file in it.
    if (!makePrivateFolder(std::filesystem::path(path_).parent_path(), error))
        return false;
    auto database = open(path_, error);
    if (!database)
        return false;
    char* message = nullptr;
    // sqlite3_exec allocates the message, so it is freed on the failure path; freeing a null
    // message does nothing.
    if (sqlite3_exec(database.get(), kCreateTable, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    report(error, message ? message : sqlite3_errmsg(database.get()));
    sqlite3_free(message);
    return false;
}

std::optional<bool> PatternStore::hasPattern(const std::optional<std::string>& phone) const
{
    // Three answers: none when the file cannot be opened, NO when there is no row, YES when there
    // is one.
    auto row = find(phone);
    if (!row)
        return std::nullopt;
    return row->found;
}

std::optional<std::string> PatternStore::digest(const std::optional<std::string>& phone) const
{
    auto row = find(phone);
    return row ? row->digest : std::nullopt;
}

bool PatternStore::save(const std::string& phone, const std::string& digest, std::string* error) const
{
    if (!makePrivateFolder(std::filesystem::path(path_).parent_path(), error))
        return false;
    auto row = find(phone);
    // A lookup that cannot open the file falls through to insert, which then reports open's error.
    if (row && row->found)
        return run(kUpdateRow, { digest, phone }, error);
    return run(kInsertRow, { phone, digest }, error);
}

bool PatternStore::remove(const std::optional<std::string>& phone, std::string* error) const
{
    // Deleting a phone that has no row still succeeds, as the statement runs to completion.
    return run(kDeleteRow, { phone }, error);
}

std::optional<PatternStore::Row> PatternStore::find(const std::optional<std::string>& phone) const
{
    auto database = open(path_, nullptr);
    if (!database)
        return std::nullopt;
    auto statement = prepare(*database, kSelectRow, { phone }, nullptr);
    // No row and no table both read as not found.
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW)
        return Row {};
    // A row can be found with no digest, when its column holds NULL.
    return Row { true, textOfColumn(*statement, kDigestColumn) };
}

bool PatternStore::run(const char* text, std::initializer_list<std::optional<std::string>> arguments,
    std::string* error) const
{
    auto database = open(path_, error);
    if (!database)
        return false;
    auto statement = prepare(*database, text, arguments, error);
    if (!statement)
        return false;
    // One step runs each write statement; anything but SQLITE_DONE is a failure.
    if (sqlite3_step(statement.get()) == SQLITE_DONE)
        return true;
    report(error, sqlite3_errmsg(database.get()));
    return false;
}

}
