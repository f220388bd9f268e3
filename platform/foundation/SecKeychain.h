#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using OSStatus = int32_t;

inline constexpr OSStatus errSecSuccess = 0;
inline constexpr OSStatus errSecIO = -36;
inline constexpr OSStatus errSecParam = -50;
inline constexpr OSStatus errSecDuplicateItem = -25299;
inline constexpr OSStatus errSecItemNotFound = -25300;

inline constexpr const char* kSecClassGenericPassword = "genp";
inline constexpr const char* kSecAttrAccessibleAfterFirstUnlock = "ck";
inline constexpr const char* kSecAttrAccessibleWhenUnlocked = "ak";

// Which keychain item an operation means: its class, service and account, and (for a new item)
// when it may be read.
struct SecItemQuery {
    std::string itemClass = kSecClassGenericPassword;
    std::string service;
    std::string account;
    std::string accessible = kSecAttrAccessibleWhenUnlocked;
};

// The device keychain's generic-password items, kept apart from the user defaults in
// Library/Keychains/keychain.json of the home folder: sealed with the device key (AES-256-GCM),
// a file replaced atomically with mode 0600 on every change. Without the key that sealed them,
// as on another device, the items read as absent. Opening it removes what writes killed half-way
// left behind.
class SecKeychain {
public:
    static std::shared_ptr<SecKeychain> defaultKeychain();

    SecKeychain();

    OSStatus add(const SecItemQuery& query, const std::string& data);
    // Replaces the data of an existing item in one write, or errSecItemNotFound.
    OSStatus update(const SecItemQuery& query, const std::string& data);
    // The item's data, or errSecItemNotFound.
    OSStatus copyMatching(const SecItemQuery& query, std::string& data) const;
    OSStatus remove(const SecItemQuery& query);

private:
    struct Item {
        SecItemQuery query;
        std::string data;
    };

    std::vector<Item>::const_iterator find(const SecItemQuery& query) const;
    // The stored items; none when the contents cannot be opened with the device key.
    std::optional<nlohmann::json> unseal(const std::string& contents) const;
    OSStatus save();

    const std::string path_;
    std::optional<std::string> key_;
    mutable std::mutex mutex_;
    std::vector<Item> items_;
};
