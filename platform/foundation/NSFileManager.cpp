/*
 * Wraps POSIX calls and std::filesystem for the file manager, turning each failure into false or
 * nothing. When an error pointer is given, it receives an error in the POSIX domain whose code is
 * the errno value and whose text is strerror's. Creating folders with parents and writing files go
 * through PrivateFiles, and a single folder is made with its folder mode.
 */
#include "platform/foundation/NSFileManager.h"

#include "platform/foundation/PrivateFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace {

constexpr const char* kPosixErrorDomain = "NSPOSIXErrorDomain";

// Always returns false, so a caller can write `return done || fail(error, code);`.
bool fail(NSError* error, int code)
{
    if (error)
        *error = NSError(kPosixErrorDomain, code, std::strerror(code));
    return false;
}

bool fail(NSError* error, const std::error_code& code)
{
    return fail(error, code.value());
}

}

NSFileManager& NSFileManager::defaultManager()
{
    static NSFileManager manager;
    return manager;
}

bool NSFileManager::fileExistsAtPath(const std::string& path) const
{
    struct stat info {};
    // An empty path is refused before stat; stat follows links, so a dangling link reads as
    // absent.
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

bool NSFileManager::fileExistsAtPath(const std::string& path, bool& isDirectory) const
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return false;
    // isDirectory is written only on success; on failure the caller's value stays as it was.
    isDirectory = S_ISDIR(info.st_mode);
    return true;
}

bool NSFileManager::createDirectoryAtPath(const std::string& path, bool withIntermediateDirectories,
    NSError* error) const
{
    if (path.empty())
        return fail(error, ENOENT);
    if (withIntermediateDirectories) {
        // errno is cleared first so a makeFolders failure that sets no errno is reported as
        // ENOTDIR rather than as a stale code.
        errno = 0;
        return kovaline::PrivateFiles::makeFolders(path) || fail(error, errno != 0 ? errno : ENOTDIR);
    }
    // Without intermediates, a missing parent fails with ENOENT and an existing item with EEXIST.
    if (::mkdir(path.c_str(), kovaline::PrivateFiles::kFolderMode) != 0)
        return fail(error, errno);
    return true;
}

bool NSFileManager::createFileAtPath(const std::string& path, const std::string& contents) const
{
    // Reports only success; no reason is available for a failure.
    return kovaline::PrivateFiles::replaceContents(path, contents);
}

std::optional<std::string> NSFileManager::contentsAtPath(const std::string& path) const
{
    bool isDirectory = false;
    // Missing paths and folders give nothing, so an empty file is told apart as an empty string.
    if (!fileExistsAtPath(path, isDirectory) || isDirectory)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool NSFileManager::removeItemAtPath(const std::string& path, NSError* error) const
{
    std::error_code code;
    // remove_all counts the items it removed; zero with no error means nothing was there, reported
    // as ENOENT.
    if (std::filesystem::remove_all(path, code) == 0 && !code)
        return fail(error, ENOENT);
    // A removal that stopped partway reports the error, even though some items are gone.
    return !code || fail(error, code);
}

std::optional<std::vector<std::string>> NSFileManager::contentsOfDirectoryAtPath(const std::string& path,
    NSError* error) const
{
    DIR* folder = ::opendir(path.c_str());
    if (!folder) {
        fail(error, errno);
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        // The "." and ".." entries are dropped so only real items are listed.
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(folder);
    return names;
}

std::optional<NSFileAttributes> NSFileManager::attributesOfItemAtPath(const std::string& path, NSError* error) const
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        fail(error, errno);
        return std::nullopt;
    }
    // Seconds plus nanoseconds: 10 s and 500000000 ns give 10.5.
    const double modified = double(info.st_mtim.tv_sec) + double(info.st_mtim.tv_nsec) / 1e9;
    return NSFileAttributes{NSDate::dateWithTimeIntervalSince1970(modified), uint64_t(info.st_size)};
}

std::optional<NSFileSystemAttributes> NSFileManager::attributesOfFileSystemForPath(const std::string& path,
    NSError* error) const
{
    struct statvfs info {};
    if (::statvfs(path.c_str(), &info) != 0) {
        fail(error, errno);
        return std::nullopt;
    }
    // Sizes are block counts times the fragment size; f_bavail counts only the blocks free to
    // unprivileged users.
    return NSFileSystemAttributes{uint64_t(info.f_blocks) * info.f_frsize, uint64_t(info.f_bavail) * info.f_frsize};
}
