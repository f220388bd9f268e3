#pragma once

#include <string>
#include <string_view>

namespace kovaline {

// The digest the service protocol uses for tokens and credentials.
class ServiceDigest {
public:
    // Lower-case hexadecimal MD5 of the bytes.
    static std::string md5(std::string_view text);
};

}
