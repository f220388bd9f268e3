/*
 * Creates folders and files that only their owner can read. Each new folder gets its mode set
 * again after mkdir. Every file opens through one helper that creates it with mode 0600 and
 * applies that mode once more, so the creation mask does not matter.
 */
#include "platform/foundation/PrivateFiles.h"

#include <cerrno>

#include <fcntl.h>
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
    // Another process may create the folder at the same moment, so a folder that already exists
    // counts as success.
    return errno == EEXIST && isFolder(path);
}

int openPrivate(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CREAT | O_CLOEXEC, PrivateFiles::kFileMode);
    if (fd < 0)
        return fd;
    // Also closes to others a file that an older run left readable.
    ::fchmod(fd, PrivateFiles::kFileMode);
    return fd;
}

}

bool PrivateFiles::makeFolders(const std::string& path)
{
    if (path.empty())
        return false;
    if (isFolder(path))
        return true;
    // The search starts at 1, so an absolute path's leading slash gives no empty prefix: "/a/b/c"
    // makes "/a" and "/a/b" here and "/a/b/c" below. Prefixes that already exist keep their modes.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (!isFolder(folder) && !makeFolder(folder))
            return false;
    }
    return makeFolder(path);
}

bool PrivateFiles::makeOwnFolder(const std::string& path)
{
    // Unlike makeFolders, this also resets the mode of a folder that already existed.
    return makeFolders(path) && ::chmod(path.c_str(), kFolderMode) == 0;
}

bool PrivateFiles::makeFile(const std::string& path)
{
    const int fd = openPrivate(path, O_RDWR);
    return fd >= 0 && ::close(fd) == 0;
}

PrivateFiles::Stream PrivateFiles::openForAppend(const std::string& path)
{
    const int fd = openPrivate(path, O_RDWR | O_APPEND);
    if (fd < 0)
        return Stream(nullptr, &std::fclose);
    FILE* stream = ::fdopen(fd, "ab+");
    // No stream owns the descriptor when fdopen fails, so it is closed here.
    if (!stream)
        ::close(fd);
    return Stream(stream, &std::fclose);
}

bool PrivateFiles::replaceContents(const std::string& path, const std::string& contents)
{
    // The file is truncated in place rather than through a temporary file.
    const int fd = openPrivate(path, O_WRONLY | O_TRUNC);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, contents);
    // The descriptor is closed even after a failed write, and both results must succeed.
    return ::close(fd) == 0 && written;
}

bool PrivateFiles::writeAll(int fd, const std::string& contents)
{
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        // An interrupted write is retried, and a short write goes on from where it stopped.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}
