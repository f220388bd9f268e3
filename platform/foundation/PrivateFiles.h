#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include <sys/types.h>

namespace kovaline {

// Files and folders that hold the user's data, readable by the user alone: folders are made with
// mode 0700 and files with mode 0600, whatever the process's file-creation mask.
class PrivateFiles {
public:
    static constexpr mode_t kFolderMode = 0700;
    static constexpr mode_t kFileMode = 0600;

    using Stream = std::unique_ptr<FILE, int (*)(FILE*)>;

    // Creates the missing folders of the path, each with the folder mode; true when the path is
    // then a folder.
    static bool makeFolders(const std::string& path);
    // Makes the missing folders as above, and gives the last one the folder mode even when an
    // older run made it open to others.
    static bool makeOwnFolder(const std::string& path);
    // Creates the file empty when it is missing, keeping any bytes it has, and gives it the file
    // mode; false when it cannot.
    static bool makeFile(const std::string& path);
    // Opens the file for appending, creating it with the file mode; null when it cannot.
    static Stream openForAppend(const std::string& path);
    // Creates or replaces the file's bytes in place, a new file with the file mode.
    static bool replaceContents(const std::string& path, const std::string& contents);
    // Writes every byte to the descriptor.
    static bool writeAll(int fd, const std::string& contents);
};

}
