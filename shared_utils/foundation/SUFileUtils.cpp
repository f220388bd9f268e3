/*
 * Builds paths under the caches and documents folders, creates folders on demand, and saves, reads
 * and tests files there through the shared file manager. Most operations join a base folder, a
 * folder argument and a file name with "/" and then call createPath, saveData, getDataFromPath or
 * isFileExistInPath. The folder path getters create the folder as they go, so reads and existence
 * tests that use them create it too. getUrlFileName flattens an address into one file name, and
 * the disk-space figures read the file system that holds the home folder.
 */
#include "shared_utils/foundation/SUFileUtils.h"

#include "platform/foundation/NSFileManager.h"
#include "platform/foundation/NSPathUtilities.h"
#include "shared_utils/log/SULog.h"

#include <vector>

namespace {

constexpr const char* kDefaultFolder = "default";
constexpr const char* kFallbackFileName = "defaults";
constexpr int32_t kFailureLevel = 3;
constexpr const char* kCreateFailure = "create file fail";

// Takes the first entry the platform search gives for the user's caches folder; every cache path
// starts from it.
std::string cachesFolder()
{
    return NSSearchPathForDirectoriesInDomains(NSCachesDirectory, NSUserDomainMask, true).front();
}

std::string documentsFolder()
{
    return NSSearchPathForDirectoriesInDomains(NSDocumentDirectory, NSUserDomainMask, true).front();
}

// The folder's path; a folder that cannot be created still gives its path.
std::string createdFolder(const std::string& base, const std::string& folder)
{
    const std::string path = base + "/" + folder;
    // createPath's result is dropped, so a caller learns of a failure only from the log or from a
    // later file operation.
    SUFileUtils::createPath(path);
    return path;
}

std::vector<std::string> splitAtSlashes(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t slash = text.find('/'); slash != std::string::npos; slash = text.find('/', start)) {
        parts.push_back(text.substr(start, slash - start));
        start = slash + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::optional<NSFileSystemAttributes> homeFileSystem()
{
    // Nothing when the attributes cannot be read; the disk-space figures then report 0.
    return NSFileManager::defaultManager().attributesOfFileSystemForPath(NSHomeDirectory());
}

}

std::string SUFileUtils::getPathWithFolder(const std::string& folder, bool isInDocument)
{
    return isInDocument ? getDocumentPathWithFolder(folder) : getCachePathWithFolder(folder);
}

std::string SUFileUtils::getCachePathWithFolder(const std::string& folder)
{
    return createdFolder(cachesFolder(), folder);
}

std::string SUFileUtils::getCachePathWithFolder(const std::string& folder, const std::string& fileName)
{
    return getCachePathWithFolder(folder) + "/" + fileName;
}

std::string SUFileUtils::getDocumentPathWithFolder(const std::string& folder)
{
    return createdFolder(documentsFolder(), folder);
}

std::string SUFileUtils::getDocumentPathWithFolder(const std::string& folder, const std::string& fileName)
{
    return getDocumentPathWithFolder(folder) + "/" + fileName;
}

bool SUFileUtils::createPath(const std::string& path)
{
    auto& files = NSFileManager::defaultManager();
    // Anything already at the path, file or folder, counts as success; otherwise the folder is
    // created together with any missing folders above it.
    if (files.fileExistsAtPath(path) || files.createDirectoryAtPath(path, true))
        return true;
    SULog::logLevel(kFailureLevel, "SUFileUtils (+[SUFileUtils createPath:])", kCreateFailure);
    return false;
}

bool SUFileUtils::createPath(const std::string& path, const std::string& folder)
{
    return createPath(path + "/" + folder);
}

bool SUFileUtils::createFolderInCache(const std::string& folder)
{
    return createPath(cachesFolder() + "/" + folder);
}

bool SUFileUtils::createFolderInDocument(const std::string& folder)
{
    return createPath(documentsFolder() + "/" + folder);
}

bool SUFileUtils::saveData(const std::string& data, const std::string& path, const std::string& fileName)
{
    // createPath has already logged the failure, so this adds a second entry under saveData's tag.
    if (!createPath(path)) {
        SULog::logLevel(kFailureLevel, "SUFileUtils (+[SUFileUtils saveData:path:fileName:])", kCreateFailure);
        return false;
    }
    return NSFileManager::defaultManager().createFileAtPath(path + "/" + fileName, data);
}

bool SUFileUtils::saveDataToCache(const std::string& data, const std::string& folder, const std::string& fileName)
{
    return saveData(data, cachesFolder() + "/" + folder, fileName);
}

bool SUFileUtils::saveDataToDocument(const std::string& data, const std::string& folder, const std::string& fileName)
{
    return saveData(data, documentsFolder() + "/" + folder, fileName);
}

bool SUFileUtils::saveDataToCache(const std::string& data, const std::string& fileName)
{
    return saveDataToCache(data, kDefaultFolder, fileName);
}

bool SUFileUtils::saveDataToDocument(const std::string& data, const std::string& fileName)
{
    return saveDataToDocument(data, kDefaultFolder, fileName);
}

std::optional<std::string> SUFileUtils::getDataFromPath(const std::string& path, const std::string& fileName)
{
    // Nothing when the file cannot be read; this call creates no folder.
    return NSFileManager::defaultManager().contentsAtPath(path + "/" + fileName);
}

std::optional<std::string> SUFileUtils::getDataFromCacheFolder(const std::string& folder, const std::string& fileName)
{
    // getCachePathWithFolder creates the folder first, so reading from a missing folder leaves
    // that folder behind.
    return getDataFromPath(getCachePathWithFolder(folder), fileName);
}

std::optional<std::string> SUFileUtils::getDataFromDocumentFolder(const std::string& folder,
    const std::string& fileName)
{
    return getDataFromPath(getDocumentPathWithFolder(folder), fileName);
}

std::optional<std::string> SUFileUtils::getDataFromCache(const std::string& fileName)
{
    return getDataFromCacheFolder(kDefaultFolder, fileName);
}

std::optional<std::string> SUFileUtils::getDataFromDocument(const std::string& fileName)
{
    return getDataFromDocumentFolder(kDefaultFolder, fileName);
}

bool SUFileUtils::isFileExistInPath(const std::string& path)
{
    return NSFileManager::defaultManager().fileExistsAtPath(path);
}

bool SUFileUtils::isFileExistInPath(const std::string& path, const std::optional<std::string>& fileName)
{
    return isFileExistInPath(fileName ? path + "/" + *fileName : path);
}

bool SUFileUtils::isFileExistInCacheFolder(const std::string& folder, const std::string& fileName)
{
    // As with the reads, the folder is created before the file in it is tested.
    return isFileExistInPath(getCachePathWithFolder(folder), fileName);
}

bool SUFileUtils::isFileExistInDocumentFolder(const std::string& folder, const std::string& fileName)
{
    return isFileExistInPath(getDocumentPathWithFolder(folder), fileName);
}

bool SUFileUtils::isFileExistInCache(const std::string& fileName)
{
    return isFileExistInCacheFolder(kDefaultFolder, fileName);
}

std::string SUFileUtils::getUrlFileName(const std::optional<std::string>& address)
{
    // No address gives an empty name rather than the fallback, so filePathByURL then ends in
    // "default/".
    if (!address)
        return {};
    const std::vector<std::string> parts = splitAtSlashes(*address);
    std::string name;
    // Index 3 is the first piece after the host, because "scheme:" and the empty piece between the
    // two slashes come first; a slash right after the host leaves an empty name.
    if (parts.size() >= 4) {
        name = parts[3];
        for (std::size_t i = 4; i < parts.size(); ++i)
            name += "-" + parts[i];
    } else if (parts.size() == 3) {
        name = parts[2];
    } else {
        // One or two pieces, as from an empty address or "a/b", fall back to "defaults".
        name = kFallbackFileName;
    }
    // "." or ".." would name the folder itself or the one above it.
    return name == "." || name == ".." ? kFallbackFileName : name;
}

std::string SUFileUtils::filePathByURL(const std::optional<std::string>& address)
{
    // Joins the caches folder, "default" and the name directly, so unlike getCachePathWithFolder
    // it never creates the folder.
    return cachesFolder() + "/" + kDefaultFolder + "/" + getUrlFileName(address);
}

int64_t SUFileUtils::totalDiskSpaceInBytes()
{
    const auto fileSystem = homeFileSystem();
    return fileSystem ? static_cast<int64_t>(fileSystem->systemSize) : 0;
}

int64_t SUFileUtils::freeDiskSpaceInBytes()
{
    const auto fileSystem = homeFileSystem();
    return fileSystem ? static_cast<int64_t>(fileSystem->systemFreeSize) : 0;
}

int64_t SUFileUtils::usedDiskSpaceInBytes()
{
    // Each figure reads the file system on its own, so the two sizes come from two separate reads;
    // when both reads fail the result is 0.
    return totalDiskSpaceInBytes() - freeDiskSpaceInBytes();
}
