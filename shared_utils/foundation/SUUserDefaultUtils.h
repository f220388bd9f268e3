#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

// Plain values in the standard user defaults; every store is written to disk at once.
class SUUserDefaultUtils {
public:
    // Nothing for no key or no value.
    static std::optional<nlohmann::json> restoreForKey(const std::optional<std::string>& key);
    // The default for no key, no value or a stored null.
    static nlohmann::json restoreForKey(const std::optional<std::string>& key, const nlohmann::json& defaultValue);
    // A null value removes the key; nothing happens without a key.
    static void storeWithKey(const std::optional<std::string>& key, const nlohmann::json& value);
};
