#pragma once

#include <optional>
#include <string>

namespace kovaline {

// The identifiers and keys the application ships with, read from "settings.json" of the main
// bundle: an object of sections, each an object of texts.
//
//     auto appKey = AppSettings::text("sharingKit", "appKey");
class AppSettings {
public:
    // None when the file, the section or the text is missing.
    static std::optional<std::string> text(const std::string& section, const std::string& key);
};

}
