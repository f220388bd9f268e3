#include "platform/foundation/PrivateFiles.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace kovaline {
namespace {

bool isFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// mkdir honours the creation mask, so the mode is set again on the new folder.
bool makeFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), PrivateFiles::kFolderMode) == 0)
        return ::chmod(path.c_str(), PrivateFiles::kFolderMode) == 0;
    return errno == EEXIST && isFolder(path);
}

}

bool PrivateFiles::makeFolders(const std::string& path)
{
    if (path.empty())
        return false;
    if (isFolder(path))
        return true;
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (!isFolder(folder) && !makeFolder(folder))
            return false;
    }
    return makeFolder(path);
}

bool PrivateFiles::writeAll(int fd, const std::string& contents)
{
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}
