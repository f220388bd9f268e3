/*
 * Wraps a SQLite prepared statement: JSON values go in as bound parameters, and result columns
 * come back as JSON. It also quotes SQL identifiers.
 */
#include "platform/coredata/SqliteStatement.h"

#include <nlohmann/json.hpp>

namespace kovaline {

SqliteStatement::SqliteStatement(sqlite3* database, const std::string& sql)
{
    // After a failed prepare the pointer is cleared so isValid reports false; finalising null does
    // nothing.
    if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement_);
}

bool SqliteStatement::bind(int position, const nlohmann::json& value)
{
    // Starts as SQLITE_MISUSE so arrays and objects, which match no branch, make bind return
    // false.
    int result = SQLITE_MISUSE;
    // Booleans bind as 1 or 0. Integers are tested before other numbers, so 5 stays an integer
    // while 5.5 binds as a double. SQLITE_TRANSIENT makes SQLite copy the text, since the JSON
    // string may go before step.
    if (value.is_null())
        result = sqlite3_bind_null(statement_, position);
    else if (value.is_boolean())
        result = sqlite3_bind_int64(statement_, position, value.get<bool>() ? 1 : 0);
    else if (value.is_number_integer())
        result = sqlite3_bind_int64(statement_, position, value.get<sqlite3_int64>());
    else if (value.is_number())
        result = sqlite3_bind_double(statement_, position, value.get<double>());
    else if (value.is_string())
        result = sqlite3_bind_text(statement_, position, value.get_ref<const std::string&>().c_str(), -1, SQLITE_TRANSIENT);
    return result == SQLITE_OK;
}

int SqliteStatement::step()
{
    return sqlite3_step(statement_);
}

nlohmann::json SqliteStatement::column(int index) const
{
    // BLOB and NULL columns both come back as JSON null.
    switch (sqlite3_column_type(statement_, index)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(statement_, index);
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement_, index);
    case SQLITE_TEXT:
        // The length from sqlite3_column_bytes, taken after sqlite3_column_text, keeps embedded
        // zero bytes.
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement_, index)),
            static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)));
    default:
        return nullptr;
    }
}

std::string quotedIdentifier(const std::string& name)
{
    std::string quoted = "\"";
    // Each double quote is doubled, so a"b becomes "a""b".
    for (char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}
