#pragma once

#include <map>
#include <optional>
#include <string>

namespace kovaline {

// Reads a string table: entries `"key" = "value";` with C and C++ comments and the escapes
// \" \\ \n \t \r \0 and \uXXXX. A malformed file gives nothing, as the platform then finds
// no entry at all.
class StringsFile {
public:
    static std::optional<std::map<std::string, std::string>> parse(const std::string& text);
};

}
