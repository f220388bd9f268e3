/*
 * Maps a file path to a media type through a fixed table of extensions.
 */
#include "platform/net/MimeType.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

namespace kovaline {

std::string mimeTypeForPath(const std::string& path)
{
    static const std::map<std::string, std::string> kTypes {
        { ".zip", "application/zip" }, { ".txt", "text/plain" }, { ".log", "text/plain" }, { ".json", "application/json" },
        { ".html", "text/html" }, { ".htm", "text/html" }, { ".png", "image/png" }, { ".jpg", "image/jpeg" },
        { ".jpeg", "image/jpeg" }, { ".pdf", "application/pdf" },
    };
    std::string extension = std::filesystem::path(path).extension().string();
    // Lower-casing first lets "report.PDF" match ".pdf". Only the last extension counts, so
    // "logs.tar.gz" falls to the octet-stream default, as does a name with no extension.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto found = kTypes.find(extension);
    return found == kTypes.end() ? "application/octet-stream" : found->second;
}

}
