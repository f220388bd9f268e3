#pragma once

#include <optional>
#include <string>

namespace kovaline {

// Private files that are replaced whole: a reader sees the old content or the new, never a
// torn write. Used for the user defaults, the keychain and its device key.
class AtomicFile {
public:
    // Writes a temporary file beside the target with mode 0600, flushes it to disk and renames it
    // over the target; missing folders are made with mode 0700, and so is the target's folder.
    static bool write(const std::string& path, const std::string& contents);
    // The same, but only when nothing is at the path yet: false, leaving the file there as it
    // is, when another writer came first.
    static bool create(const std::string& path, const std::string& contents);
    static std::optional<std::string> read(const std::string& path);
    // Removes the temporary files that writes of the path killed half-way left beside it.
    static void removeLeftovers(const std::string& path);
};

}
