/*
 * Stores, reads and deletes keyed archives of JSON values in the default keychain, using one
 * generic-password item per key built by getKeychainQuery.
 */
#include "shared_utils/foundation/SUKeyChainUtils.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "shared_utils/log/SULog.h"

namespace {

constexpr int32_t kUnarchiveFailureLevel = 4;

}

SecItemQuery SUKeyChainUtils::getKeychainQuery(const std::string& key)
{
    return SecItemQuery{kSecClassGenericPassword, key, key, kSecAttrAccessibleAfterFirstUnlock};
}

void SUKeyChainUtils::save(const std::string& key, const nlohmann::json& data)
{
    // One write replaces the value, so that it is never absent between its old and new form.
    const SecItemQuery query = getKeychainQuery(key);
    const auto keychain = SecKeychain::defaultKeychain();
    const std::string archive = NSKeyedArchiver::archivedDataWithRootObject(data);
    // An item is added only when the update finds none; any other update error, and the add's own
    // result, are dropped.
    if (keychain->update(query, archive) == errSecItemNotFound)
        keychain->add(query, archive);
}

std::optional<nlohmann::json> SUKeyChainUtils::load(const std::string& key)
{
    std::string archive;
    if (SecKeychain::defaultKeychain()->copyMatching(getKeychainQuery(key), archive) != errSecSuccess)
        return std::nullopt;
    NSError error;
    const auto value = NSKeyedUnarchiver::unarchiveValueWithData(archive, &error);
    if (!value) {
        SULog::logLevel(kUnarchiveFailureLevel, "SUKeyChainUtils (+[SUKeyChainUtils load:])",
            "Unarchive of {} failed: {}", key, error.localizedDescription());
        return std::nullopt;
    }
    // A stored null counts as no item, so loading after saving null gives nothing.
    if (value->is_null())
        return std::nullopt;
    return value;
}

void SUKeyChainUtils::deleteWithKey(const std::string& key)
{
    // The result of the removal is dropped, including when no item exists.
    SecKeychain::defaultKeychain()->remove(getKeychainQuery(key));
}
