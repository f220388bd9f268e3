#include "shared_utils/foundation/SUKeyChainUtils.h"

#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"

SecItemQuery SUKeyChainUtils::getKeychainQuery(const std::string& key)
{
    return SecItemQuery{kSecClassGenericPassword, key, key, kSecAttrAccessibleAfterFirstUnlock};
}

void SUKeyChainUtils::save(const std::string& key, const nlohmann::json& data)
{
    const SecItemQuery query = getKeychainQuery(key);
    const auto keychain = SecKeychain::defaultKeychain();
    keychain->remove(query);
    keychain->add(query, NSKeyedArchiver::archivedDataWithRootObject(data));
}

std::optional<nlohmann::json> SUKeyChainUtils::load(const std::string& key)
{
    std::string archive;
    if (SecKeychain::defaultKeychain()->copyMatching(getKeychainQuery(key), archive) != errSecSuccess)
        return std::nullopt;
    const auto value = NSKeyedUnarchiver::unarchiveValueWithData(archive);
    if (!value || value->is_null())
        return std::nullopt;
    return value;
}

void SUKeyChainUtils::deleteWithKey(const std::string& key)
{
    SecKeychain::defaultKeychain()->remove(getKeychainQuery(key));
}
