/*
 * Locates and keeps the 32-byte key file. The path is chosen once under a mutex, from an explicit
 * setting or else the environment. readOrCreate falls back to making a random key and storing it
 * with AtomicFile, and it yields to a key another process stored first.
 */
#include "platform/foundation/DeviceKey.h"

#include "platform/foundation/AesGcm.h"
#include "platform/foundation/AtomicFile.h"

#include <cstdlib>
#include <mutex>

namespace kovaline {
namespace {

constexpr const char* kKeyVariable = "KOVALINE_KEYCHAIN_KEY";
constexpr const char* kKeyFile = "/kovaline/keychain.key";

std::mutex keyMutex;
std::string chosenPath;

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string defaultPath()
{
    if (auto fromEnvironment = environment(kKeyVariable); !fromEnvironment.empty())
        return fromEnvironment;
    // The XDG base-directory rules ignore a relative configuration folder.
    if (auto config = environment("XDG_CONFIG_HOME"); config.starts_with('/'))
        return config + kKeyFile;
    // With XDG_CONFIG_HOME=/cfg the key is /cfg/kovaline/keychain.key; with only HOME=/home/u it
    // is /home/u/.config/kovaline/keychain.key.
    auto home = environment("HOME");
    return (home.empty() ? std::string(".") : home) + "/.config" + kKeyFile;
}

std::optional<std::string> keyIn(const std::optional<std::string>& contents)
{
    // Only content of exactly the key size counts as a key; anything else reads as no key.
    if (!contents || contents->size() != AesGcm::kKeySize)
        return std::nullopt;
    return contents;
}

}

std::string DeviceKey::path()
{
    std::lock_guard lock(keyMutex);
    // An empty setting, including one given to setPath, makes the next call fall back to the
    // default.
    if (chosenPath.empty())
        chosenPath = defaultPath();
    return chosenPath;
}

void DeviceKey::setPath(const std::string& path)
{
    std::lock_guard lock(keyMutex);
    chosenPath = path;
}

std::optional<std::string> DeviceKey::read()
{
    return keyIn(AtomicFile::read(path()));
}

std::optional<std::string> DeviceKey::readOrCreate()
{
    const std::string file = path();
    if (auto stored = keyIn(AtomicFile::read(file)))
        return stored;
    auto made = AesGcm::randomBytes(AesGcm::kKeySize);
    if (!made)
        return std::nullopt;
    // A file that holds no key is no key: it is replaced. When another process made the key
    // first, its key is the one.
    if (AtomicFile::read(file) ? AtomicFile::write(file, *made) : AtomicFile::create(file, *made))
        return made;
    // The create lost a race, or the write failed. Whatever is stored now is used if it is a valid
    // key.
    return keyIn(AtomicFile::read(file));
}

}
