#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Folders and files under the application's caches and documents folders. A folder argument
// is a name or a relative path; operations that take no folder use "default". Creating a
// folder creates the missing folders above it.
class SUFileUtils {
public:
    // `<Documents>/<folder>` or `<Caches>/<folder>`, created when missing.
    static std::string getPathWithFolder(const std::string& folder, bool isInDocument);
    static std::string getCachePathWithFolder(const std::string& folder);
    static std::string getCachePathWithFolder(const std::string& folder, const std::string& fileName);
    static std::string getDocumentPathWithFolder(const std::string& folder);
    static std::string getDocumentPathWithFolder(const std::string& folder, const std::string& fileName);

    // True when something exists at the path or the folder could be created.
    static bool createPath(const std::string& path);
    static bool createPath(const std::string& path, const std::string& folder);
    static bool createFolderInCache(const std::string& folder);
    static bool createFolderInDocument(const std::string& folder);

    // Writes the bytes to the file (replacing it) after creating the folder.
    static bool saveData(const std::string& data, const std::string& path, const std::string& fileName);
    static bool saveDataToCache(const std::string& data, const std::string& folder, const std::string& fileName);
    static bool saveDataToDocument(const std::string& data, const std::string& folder, const std::string& fileName);
    static bool saveDataToCache(const std::string& data, const std::string& fileName);
    static bool saveDataToDocument(const std::string& data, const std::string& fileName);

    static std::optional<std::string> getDataFromPath(const std::string& path, const std::string& fileName);
    static std::optional<std::string> getDataFromCacheFolder(const std::string& folder, const std::string& fileName);
    static std::optional<std::string> getDataFromDocumentFolder(const std::string& folder, const std::string& fileName);
    static std::optional<std::string> getDataFromCache(const std::string& fileName);
    static std::optional<std::string> getDataFromDocument(const std::string& fileName);

    static bool isFileExistInPath(const std::string& path);
    // Without a file name, tests the folder itself.
    static bool isFileExistInPath(const std::string& path, const std::optional<std::string>& fileName);
    static bool isFileExistInCacheFolder(const std::string& folder, const std::string& fileName);
    static bool isFileExistInDocumentFolder(const std::string& folder, const std::string& fileName);
    static bool isFileExistInCache(const std::string& fileName);

    // A file name made from an address: "scheme://host/a/b/c.mp3" gives "a-b-c.mp3", a host
    // alone gives the host, anything shorter "defaults"; never "." or "..".
    static std::string getUrlFileName(const std::optional<std::string>& address);
    // `<Caches>/default/` followed by the address's file name.
    static std::string filePathByURL(const std::optional<std::string>& address);

    // Sizes of the file system that holds the home folder; 0 when they cannot be read.
    static int64_t totalDiskSpaceInBytes();
    static int64_t freeDiskSpaceInBytes();
    static int64_t usedDiskSpaceInBytes();
};
