#include "service/lib/ServiceDigest.h"

#include <openssl/evp.h>

#include <fmt/format.h>

namespace kovaline {

std::string ServiceDigest::md5(std::string_view text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i)
        hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

}
