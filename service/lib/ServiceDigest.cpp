/*
 * Formats the MD5 digest as two lower-case hex digits per byte, so its 16 bytes give 32
 * characters.
 */
#include "service/lib/ServiceDigest.h"

#include "platform/foundation/Md5.h"

#include <fmt/format.h>

namespace kovaline {

std::string ServiceDigest::md5(std::string_view text)
{
    std::string hex;
    for (unsigned char byte : md5Digest(text))
        hex += fmt::format("{:02x}", byte);
    return hex;
}

}
