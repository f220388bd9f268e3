#pragma once

#include <string>

namespace kovaline {

// The application's home folder, which holds its sandbox (Documents, Library/Caches,
// Library/Preferences, the keychain file): `--home`, else KOVALINE_HOME, else
// ~/.local/share/kovaline.
class HomeFolder {
public:
    static std::string path();
    static void set(const std::string& path);
};

}
