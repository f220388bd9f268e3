#pragma once

#include "platform/foundation/SecKeychain.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

// One archived value per key in the keychain: a generic-password item whose service and
// account are both the key, readable after the first unlock.
class SUKeyChainUtils {
public:
    static SecItemQuery getKeychainQuery(const std::string& key);
    // Replaces the key's item with the value's keyed archive; the outcome is not reported.
    static void save(const std::string& key, const nlohmann::json& data);
    // Nothing when there is no item or it cannot be unarchived (logged at level 4).
    static std::optional<nlohmann::json> load(const std::string& key);
    static void deleteWithKey(const std::string& key);
};
