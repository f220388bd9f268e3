/*
 * Reads and writes JSON values in the standard user defaults under an optional key. A missing key
 * gives an empty result or does nothing, and each store is synchronized right after it is set.
 */
#include "shared_utils/foundation/SUUserDefaultUtils.h"

#include "platform/foundation/NSUserDefaults.h"

std::optional<nlohmann::json> SUUserDefaultUtils::restoreForKey(const std::optional<std::string>& key)
{
    if (!key)
        return std::nullopt;
    return NSUserDefaults::standardUserDefaults()->objectForKey(*key);
}

nlohmann::json SUUserDefaultUtils::restoreForKey(const std::optional<std::string>& key,
    const nlohmann::json& defaultValue)
{
    const auto value = restoreForKey(key);
    // A stored JSON null counts as missing, so the default is returned.
    return value && !value->is_null() ? *value : defaultValue;
}

void SUUserDefaultUtils::storeWithKey(const std::optional<std::string>& key, const nlohmann::json& value)
{
    if (!key)
        return;
    const auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(value, *key);
    defaults->synchronize();
}
