/*
 * Percent-encodes text byte by byte. Unreserved bytes and any bytes the caller names are copied;
 * every other byte becomes a percent sign and two hexadecimal digits. The public functions differ
 * only in the extra bytes they keep.
 */
#include "platform/net/PercentEncoding.h"

namespace kovaline {
namespace {

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

std::string encode(std::string_view text, std::string_view alsoKept)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (unsigned char c : text) {
        if (isUnreserved(c) || alsoKept.find(static_cast<char>(c)) != std::string_view::npos) {
            encoded.push_back(static_cast<char>(c));
            continue;
        }
        encoded.push_back('%');
        // The high four bits come first, then the low four, so a space (0x20) becomes %20 and a
        // byte 0xC3 becomes %C3.
        encoded.push_back(kHex[c >> 4]);
        encoded.push_back(kHex[c & 0x0F]);
    }
    return encoded;
}

}

std::string PercentEncoding::formValue(std::string_view text)
{
    return encode(text, "");
}

std::string PercentEncoding::formName(std::string_view text)
{
    return encode(text, "[].");
}

std::string PercentEncoding::pathSegment(std::string_view text)
{
    return encode(text, "");
}

}
