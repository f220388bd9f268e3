#include "platform/foundation/Md5.h"

#include <openssl/evp.h>

namespace kovaline {

std::array<unsigned char, 16> md5Digest(std::string_view bytes)
{
    std::array<unsigned char, 16> digest{};
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr);
    return digest;
}

}
