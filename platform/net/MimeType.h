#pragma once

#include <string>

namespace kovaline {

// The media type the platform reports for a file, by its extension (any letter case);
// "application/octet-stream" for one it does not know.
std::string mimeTypeForPath(const std::string& path);

}
