#pragma once

#include <optional>
#include <string>

namespace kovaline {

// Private files that are replaced whole: a reader sees the old content or the new, never a
// torn write. Used for the user defaults and the keychain.
class AtomicFile {
public:
    // Writes a temporary file beside the target with mode 0600, flushes it to disk and
    // renames it over the target; missing folders are created with mode 0700.
    static bool write(const std::string& path, const std::string& contents);
    static std::optional<std::string> read(const std::string& path);
};

}
