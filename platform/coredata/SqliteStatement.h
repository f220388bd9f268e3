#pragma once

#include <nlohmann/json_fwd.hpp>

#include <sqlite3.h>

#include <string>

namespace kovaline {

// One prepared statement with its values bound by position (1-based), finalised when it goes.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* database, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isValid() const { return statement_ != nullptr; }
    // Null, texts, integers, reals and booleans (as 0 and 1).
    bool bind(int position, const nlohmann::json& value);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // The column's value: null, an integer, a real or a text.
    nlohmann::json column(int index) const;
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// The identifier in double quotes, as SQL names a table or column.
std::string quotedIdentifier(const std::string& name);

}
