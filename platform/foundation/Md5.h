#pragma once

#include <array>
#include <string_view>

namespace kovaline {

// The MD5 digest (RFC 1321) of the bytes.
std::array<unsigned char, 16> md5Digest(std::string_view bytes);

}
