#include "platform/foundation/Md5.h"

#include <openssl/evp.h>

#include <memory>

namespace kovaline {

std::array<unsigned char, 16> md5Digest(std::string_view bytes)
{
    // Fetched once: looking the algorithm up at every call costs about as much as digesting a
    // request's short text.
    static const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> fetched(EVP_MD_fetch(nullptr, "MD5", nullptr), &EVP_MD_free);
    std::array<unsigned char, 16> digest{};
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, fetched ? fetched.get() : EVP_md5(), nullptr);
    return digest;
}

}
