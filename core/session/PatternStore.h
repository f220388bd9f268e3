#pragma once

#include <initializer_list>
#include <optional>
#include <string>

namespace kovaline {

// The local pattern database: the SQLite file "UserInfo.db" in the documents folder, whose table
// UserInfoTable (tel, patternpwd) holds one row per phone number with the MD5 digest of that
// phone's gesture pattern. It is the only code that opens the file. Every operation opens it,
// runs its statement with bound arguments and closes it again. A digest of a 3×3 pattern is as
// good as the pattern, so the file is the user's alone (mode 0600, in a folder of mode 0700).
//
//     PatternStore store;
//     if (store.digest(context->loginPhone()) == drawnDigest) unlock();
//     store.save(phone, drawnDigest);
class PatternStore {
public:
    static constexpr const char* kFileName = "UserInfo.db";

    // The store of the application's documents folder.
    PatternStore();

    const std::string& path() const { return path_; }

    // Creates the folder, the file and the table where they are missing. False, with the
    // database's error text, when it cannot.
    bool create(std::string* error = nullptr) const;
    // Whether the phone has a row; nothing when the file cannot be opened. A file without the
    // table, or no phone, has no row.
    std::optional<bool> hasPattern(const std::optional<std::string>& phone) const;
    // The phone's digest; none without a row or when the file cannot be read.
    std::optional<std::string> digest(const std::optional<std::string>& phone) const;
    // Updates the phone's row, or inserts one when there is none. False, with the database's
    // error text, when it cannot.
    bool save(const std::string& phone, const std::string& digest, std::string* error = nullptr) const;
    // Deletes the phone's row. False, with the database's error text, when it cannot.
    bool remove(const std::optional<std::string>& phone, std::string* error = nullptr) const;

private:
    struct Row {
        bool found = false;
        std::optional<std::string> digest;
    };
    std::optional<Row> find(const std::optional<std::string>& phone) const;
    bool run(const char* statement, std::initializer_list<std::optional<std::string>> arguments, std::string* error) const;

    std::string path_;
};

}
