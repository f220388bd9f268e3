#pragma once

#include <optional>
#include <string>

namespace kovaline {

// The device's secret key that seals the keychain file. It lives outside the application's home
// folder, so that a copy of the home folder alone reveals no secret: `--keychain-key`, else
// KOVALINE_KEYCHAIN_KEY, else "kovaline/keychain.key" in the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config). A file of random bytes with mode 0600, made at first use.
class DeviceKey {
public:
    static std::string path();
    static void setPath(const std::string& path);

    // The stored key; none when there is no file or it holds no key.
    static std::optional<std::string> read();
    // The stored key, made and stored first when there is none; none when it cannot be stored.
    static std::optional<std::string> readOrCreate();
};

}
