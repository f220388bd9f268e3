/*
 * Keeps generic-password items in a vector and mirrors them to one sealed file. The constructor
 * unseals and loads that file. Each add, update or remove changes the vector, rewrites the whole
 * file, and undoes the change in memory if the write fails, so memory and file stay in step. One
 * mutex serialises these operations. The file is a JSON object with a format tag and base64
 * AES-GCM output, whose plaintext is a JSON array of item objects with base64 data.
 */
#include "platform/foundation/SecKeychain.h"

#include "platform/foundation/AesGcm.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/DeviceKey.h"
#include "platform/foundation/HomeFolder.h"
#include "platform/foundation/NSLog.h"
#include "platform/foundation/SharedInstances.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kKeychainFile = "/Library/Keychains/keychain.json";
constexpr const char* kFormat = "aes-256-gcm";
// Binds the sealed text to its use, so that no other sealed text of the same key passes for it.
constexpr const char* kAssociatedData = "kovaline keychain 1";

std::string toBase64(const std::string& bytes)
{
    // EVP_EncodeBlock writes four characters for each three bytes, padded, plus a terminating NUL:
    // 5 bytes need 8 characters and a 9-byte buffer. The resize drops the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::optional<std::string> fromBase64(const std::string& text)
{
    // The block decoder takes only whole four-character groups. An empty text passes and decodes
    // to empty data.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out(3 * text.size() / 4 + 1, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0)
        return std::nullopt;
    // The block decoder counts the padding as data.
    const std::size_t padding = std::count(text.end() - std::min<std::size_t>(2, text.size()), text.end(), '=');
    // For example, 8 characters ending in "==" come back as 6 bytes and are cut to 4.
    out.resize(static_cast<std::size_t>(length) - padding);
    return out;
}

std::string textOf(const nlohmann::json& entry, const char* key)
{
    const auto found = entry.find(key);
    // A missing key or a non-string value reads as empty text, so an entry without "data" loads
    // with empty data.
    return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool sameItem(const SecItemQuery& a, const SecItemQuery& b)
{
    // Accessibility is not part of an item's identity, so adding the same class, service and
    // account with another accessibility is a duplicate.
    return a.itemClass == b.itemClass && a.service == b.service && a.account == b.account;
}

}

std::shared_ptr<SecKeychain> SecKeychain::defaultKeychain()
{
    return kovaline::sharedInstance<SecKeychain>();
}

SecKeychain::SecKeychain()
    : path_(kovaline::HomeFolder::path() + kKeychainFile)
    , key_(kovaline::DeviceKey::read())
{
    kovaline::AtomicFile::removeLeftovers(path_);
    const auto contents = kovaline::AtomicFile::read(path_);
    if (!contents)
        return;
    const auto items = unseal(*contents);
    if (!items) {
        NSLog("The keychain {} cannot be opened with the device key {}: its items read as absent", path_,
            kovaline::DeviceKey::path());
        return;
    }
    for (const auto& entry : *items) {
        // Entries that are not objects, or whose data is not valid base64, are skipped.
        if (!entry.is_object())
            continue;
        if (const auto data = fromBase64(textOf(entry, "data"))) {
            items_.push_back({{textOf(entry, "class"), textOf(entry, "service"), textOf(entry, "account"),
                                 textOf(entry, "accessible")},
                *data});
        }
    }
}

OSStatus SecKeychain::add(const SecItemQuery& query, const std::string& data)
{
    std::lock_guard lock(mutex_);
    if (find(query) != items_.end())
        return errSecDuplicateItem;
    items_.push_back({query, data});
    const OSStatus status = save();
    if (status != errSecSuccess)
        items_.pop_back();
    return status;
}

OSStatus SecKeychain::update(const SecItemQuery& query, const std::string& data)
{
    std::lock_guard lock(mutex_);
    const auto found = find(query);
    if (found == items_.end())
        return errSecItemNotFound;
    // The index turns find's const iterator into a mutable element. Only the data changes; the
    // stored accessibility stays.
    auto& item = items_[static_cast<std::size_t>(found - items_.begin())];
    std::string previous = std::exchange(item.data, data);
    const OSStatus status = save();
    if (status != errSecSuccess)
        item.data = std::move(previous);
    return status;
}

OSStatus SecKeychain::copyMatching(const SecItemQuery& query, std::string& data) const
{
    std::lock_guard lock(mutex_);
    const auto item = find(query);
    if (item == items_.end())
        return errSecItemNotFound;
    data = item->data;
    return errSecSuccess;
}

OSStatus SecKeychain::remove(const SecItemQuery& query)
{
    std::lock_guard lock(mutex_);
    const auto item = find(query);
    if (item == items_.end())
        return errSecItemNotFound;
    // The item is copied before the erase so that a failed save can reinsert it at the same
    // position, keeping the order.
    const Item removed = *item;
    const auto position = items_.erase(item);
    const OSStatus status = save();
    if (status != errSecSuccess)
        items_.insert(position, removed);
    return status;
}

std::vector<SecKeychain::Item>::const_iterator SecKeychain::find(const SecItemQuery& query) const
{
    return std::find_if(items_.begin(), items_.end(), [&](const Item& item) { return sameItem(item.query, query); });
}

std::optional<nlohmann::json> SecKeychain::unseal(const std::string& contents) const
{
    const auto stored = nlohmann::json::parse(contents, nullptr, false);
    // Without a key nothing can be opened, and the format tag must match the one save writes.
    if (!key_ || !stored.is_object() || textOf(stored, "format") != kFormat)
        return std::nullopt;
    const auto sealed = fromBase64(textOf(stored, "sealed"));
    // Opening needs the same key and the same associated data that sealing used.
    const auto plain = sealed ? kovaline::AesGcm::open(*key_, *sealed, kAssociatedData) : std::nullopt;
    if (!plain)
        return std::nullopt;
    auto items = nlohmann::json::parse(*plain, nullptr, false);
    if (!items.is_array())
        return std::nullopt;
    return items;
}

OSStatus SecKeychain::save()
{
    // The key read at construction may be absent. The first save then creates one, and if that
    // also fails nothing is written.
    if (!key_)
        key_ = kovaline::DeviceKey::readOrCreate();
    if (!key_)
        return errSecIO;
    nlohmann::json items = nlohmann::json::array();
    for (const Item& item : items_) {
        items.push_back({{"class", item.query.itemClass}, {"service", item.query.service},
            {"account", item.query.account}, {"accessible", item.query.accessible}, {"data", toBase64(item.data)}});
    }
    const auto sealed = kovaline::AesGcm::seal(
        *key_, items.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), kAssociatedData);
    if (!sealed)
        return errSecIO;
    const nlohmann::json stored = {{"format", kFormat}, {"sealed", toBase64(*sealed)}};
    return kovaline::AtomicFile::write(path_, stored.dump()) ? errSecSuccess : errSecIO;
}
