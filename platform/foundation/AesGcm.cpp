/*
 * Seals and opens texts with AES-256-GCM through OpenSSL's EVP interface, and draws random bytes
 * from OpenSSL's generator. seal draws a fresh 12-byte nonce with randomBytes and lays out the
 * nonce, the cipher text and a 16-byte tag in one string. open splits that layout back apart and
 * lets the final decryption step check the tag. Both refuse keys that are not kKeySize bytes, and
 * any length that OpenSSL's int parameters cannot hold.
 */
#include "platform/foundation/AesGcm.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace kovaline {
namespace {

constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The cipher calls take unsigned bytes, so these view a string's storage as such without copying
// it.
unsigned char* bytes(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

const unsigned char* bytes(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// OpenSSL passes lengths as int, so longer texts are refused before any cast is made.
bool fitsInt(const std::string& text)
{
    return text.size() <= static_cast<std::size_t>(INT_MAX);
}

}

std::optional<std::string> AesGcm::seal(const std::string& key, const std::string& plain,
    const std::string& associated)
{
    if (key.size() != kKeySize || !fitsInt(plain) || !fitsInt(associated))
        return std::nullopt;
    auto nonce = randomBytes(kNonceSize);
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!nonce || !context)
        return std::nullopt;
    // The layout is 12 nonce bytes, then as many cipher bytes as plain ones (GCM adds no padding),
    // then the 16-byte tag; a 5-byte plain text seals to 33 bytes.
    std::string sealed = *nonce + std::string(plain.size() + kTagSize, '\0');
    unsigned char* out = bytes(sealed) + kNonceSize;
    int length = 0;
    int finalLength = 0;
    // Associated data goes in through an update with no output buffer, so it is authenticated but
    // not encrypted. The tag is read only after the final step.
    const bool done = EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(*nonce)) == 1
        && EVP_EncryptUpdate(context.get(), nullptr, &length, bytes(associated), static_cast<int>(associated.size())) == 1
        && EVP_EncryptUpdate(context.get(), out, &length, bytes(plain), static_cast<int>(plain.size())) == 1
        && EVP_EncryptFinal_ex(context.get(), out + length, &finalLength) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, out + plain.size()) == 1;
    if (!done)
        return std::nullopt;
    return sealed;
}

std::optional<std::string> AesGcm::open(const std::string& key, const std::string& sealed,
    const std::string& associated)
{
    if (key.size() != kKeySize || sealed.size() < kNonceSize + kTagSize || !fitsInt(sealed) || !fitsInt(associated))
        return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        return std::nullopt;
    // A sealed text of exactly 28 bytes (12 + 16) opens to an empty plain text.
    const std::size_t cipherSize = sealed.size() - kNonceSize - kTagSize;
    const unsigned char* cipher = bytes(sealed) + kNonceSize;
    std::string tag = sealed.substr(kNonceSize + cipherSize);
    std::string plain(cipherSize, '\0');
    int length = 0;
    int finalLength = 0;
    // The nonce is the first 12 bytes of the sealed text. The expected tag must be set before the
    // final step, which fails when the tag does not match.
    const bool opened = EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(sealed)) == 1
        && EVP_DecryptUpdate(context.get(), nullptr, &length, bytes(associated), static_cast<int>(associated.size())) == 1
        && EVP_DecryptUpdate(context.get(), bytes(plain), &length, cipher, static_cast<int>(cipherSize)) == 1
        && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, bytes(tag)) == 1
        && EVP_DecryptFinal_ex(context.get(), bytes(plain) + length, &finalLength) == 1;
    if (!opened)
        return std::nullopt;
    return plain;
}

std::optional<std::string> AesGcm::randomBytes(std::size_t count)
{
    std::string random(count, '\0');
    // The size check comes first, so the cast to int is made only for counts that fit.
    if (count > static_cast<std::size_t>(INT_MAX) || RAND_bytes(bytes(random), static_cast<int>(count)) != 1)
        return std::nullopt;
    return random;
}

}
