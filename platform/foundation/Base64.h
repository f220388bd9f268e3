#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kovaline {

// Base64 of bytes (RFC 4648), as the platform's data objects encode them for mail and files.
// With a line length, the text is broken into lines of that many characters by CR LF.
std::string base64Encoded(std::string_view bytes, std::size_t lineLength = 0);
// The bytes of a base64 text; line breaks and blanks are skipped. Nothing for any other
// character or a wrong length.
std::optional<std::string> base64Decoded(std::string_view text);

}
