#pragma once

#include <string>

#include <sys/types.h>

namespace kovaline {

// Files and folders that hold the user's data, readable by the user alone: folders are made with
// mode 0700 and files with mode 0600, whatever the process's file-creation mask.
class PrivateFiles {
public:
    static constexpr mode_t kFolderMode = 0700;
    static constexpr mode_t kFileMode = 0600;

    // Creates the missing folders of the path, each with the folder mode; true when the path is
    // then a folder.
    static bool makeFolders(const std::string& path);
    // Writes every byte to the descriptor.
    static bool writeAll(int fd, const std::string& contents);
};

}
