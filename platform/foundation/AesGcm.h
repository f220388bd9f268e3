#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace kovaline {

// Authenticated encryption with AES-256-GCM (OpenSSL). A sealed text carries its random nonce
// and its tag, so that opening it with another key, or after any change to it, fails instead of
// giving wrong bytes.
//
//     auto sealed = AesGcm::seal(key, secret, "keychain");
//     auto again = AesGcm::open(key, *sealed, "keychain");   // == secret
class AesGcm {
public:
    static constexpr std::size_t kKeySize = 32;

    // The nonce, the cipher text and the tag; none for a key of the wrong size.
    static std::optional<std::string> seal(const std::string& key, const std::string& plain,
        const std::string& associated);
    // The plain text; none for a wrong key, a changed text or associated data that differs.
    static std::optional<std::string> open(const std::string& key, const std::string& sealed,
        const std::string& associated);

    // Bytes from the system's cryptographic random generator; none when it fails.
    static std::optional<std::string> randomBytes(std::size_t count);
};

}
