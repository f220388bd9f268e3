#pragma once

#include "platform/foundation/NSDate.h"
#include "platform/foundation/NSError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the file manager reports of one item.
struct NSFileAttributes {
    NSDate modificationDate = NSDate::dateWithTimeIntervalSince1970(0);
    uint64_t size = 0;
};

// What the file manager reports of the file system that holds a path.
struct NSFileSystemAttributes {
    uint64_t systemSize = 0;
    uint64_t systemFreeSize = 0;
};

// Files and folders of the local file system. Failures come back as false or nothing, with
// the reason in `error` when one is given. What it creates is the application's own: folders
// with mode 0700, files with mode 0600.
class NSFileManager {
public:
    static NSFileManager& defaultManager();

    bool fileExistsAtPath(const std::string& path) const;
    bool fileExistsAtPath(const std::string& path, bool& isDirectory) const;

    bool createDirectoryAtPath(const std::string& path, bool withIntermediateDirectories,
        NSError* error = nullptr) const;
    // Creates the file with the bytes, replacing an existing one.
    bool createFileAtPath(const std::string& path, const std::string& contents) const;
    std::optional<std::string> contentsAtPath(const std::string& path) const;
    bool removeItemAtPath(const std::string& path, NSError* error = nullptr) const;

    // The names of the folder's items (not their paths), in the order the folder lists them.
    std::optional<std::vector<std::string>> contentsOfDirectoryAtPath(const std::string& path,
        NSError* error = nullptr) const;
    std::optional<NSFileAttributes> attributesOfItemAtPath(const std::string& path, NSError* error = nullptr) const;
    std::optional<NSFileSystemAttributes> attributesOfFileSystemForPath(const std::string& path,
        NSError* error = nullptr) const;

private:
    NSFileManager() = default;
};
