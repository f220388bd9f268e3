#pragma once

#include <string>

// The digest of every request token.
namespace ThreeDES {

// The 32 lower-case hexadecimal digits of the MD5 digest of the text's UTF-8 bytes.
std::string encrypt(const std::string& text);

}
