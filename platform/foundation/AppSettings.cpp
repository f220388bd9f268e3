/*
 * Looks up one text in the main bundle's settings.json, reading and parsing the file anew on every
 * call.
 */
#include "platform/foundation/AppSettings.h"

#include "platform/foundation/NSBundle.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace kovaline {

std::optional<std::string> AppSettings::text(const std::string& section, const std::string& key)
{
    auto path = NSBundle::mainBundle()->pathForResource("settings", "json");
    if (!path)
        return std::nullopt;
    std::ifstream file(*path);
    // Parsing without exceptions yields a discarded value for a missing or malformed file. That
    // value fails the object test below, so the result is none.
    auto settings = nlohmann::json::parse(file, nullptr, false);
    if (!settings.is_object() || !settings.contains(section) || !settings[section].is_object())
        return std::nullopt;
    const auto& values = settings[section];
    if (!values.contains(key) || !values[key].is_string())
        return std::nullopt;
    return values[key].get<std::string>();
}

}
