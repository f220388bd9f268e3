/*
 * Reads "settings.json" from the main bundle into one shared object and answers text lookups from
 * it.
 */
#include "core/shell/AppSettings.h"

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/NSLog.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace kovaline {
namespace {

constexpr const char* kSettingsName = "settings";
constexpr const char* kSettingsType = "json";

struct Settings {
    Settings()
    {
        auto path = NSBundle::mainBundle()->pathForResource(kSettingsName, kSettingsType);
        // Without the file the values stay an empty object, so every lookup returns empty.
        if (!path)
            return;
        std::ifstream file(*path);
        // With exceptions turned off, malformed JSON yields a discarded value, which is not an
        // object and so takes the logging branch.
        auto read = nlohmann::json::parse(file, nullptr, false);
        if (read.is_object())
            values = std::move(read);
        else
            NSLog("settings.json is not a JSON object");
    }

    nlohmann::json values = nlohmann::json::object();
};

}

std::string AppSettings::valueForKey(const std::string& key)
{
    const auto& values = sharedInstance<Settings>()->values;
    auto found = values.find(key);
    // A missing key or a non-text value, such as a number, gives an empty string.
    if (found == values.end() || !found->is_string())
        return {};
    return found->get<std::string>();
}

}
