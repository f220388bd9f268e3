/*
 * Encodes bytes to standard base64 with '=' padding, optionally wrapped into CR LF lines, and
 * decodes it back. Both directions work on one 24-bit group of four characters at a time.
 */
#include "platform/foundation/Base64.h"

#include <array>
#include <cstdint>

namespace kovaline {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';

std::optional<std::uint32_t> sextet(char c)
{
    auto at = kAlphabet.find(c);
    return at == std::string_view::npos ? std::nullopt : std::optional<std::uint32_t>(static_cast<std::uint32_t>(at));
}

}

std::string base64Encoded(std::string_view bytes, std::size_t lineLength)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Each three bytes form a 24-bit group, read as four 6-bit indexes. A final group of one
        // or two bytes emits count+1 characters and pads the rest, so "M" gives "TQ==".
        std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        if (count > 1)
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (count > 2)
            group |= static_cast<unsigned char>(bytes[i + 2]);
        for (std::size_t k = 0; k < 4; ++k)
            text += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : kPad;
    }
    if (lineLength == 0)
        return text;
    std::string lines;
    // Breaks fall between lines only, never after the last one.
    for (std::size_t at = 0; at < text.size(); at += lineLength) {
        if (at > 0)
            lines += "\r\n";
        lines += text.substr(at, lineLength);
    }
    return lines;
}

std::optional<std::string> base64Decoded(std::string_view text)
{
    std::string bytes;
    std::uint32_t group = 0;
    int filled = 0;
    int padding = 0;
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == ' ' || c == '\t')
            continue;
        if (c == kPad) {
            ++padding;
            // Each '=' stands for six zero bits. Once one has been seen, only more '=' may follow.
            group <<= 6;
        } else {
            auto value = sextet(c);
            if (!value || padding > 0)
                return std::nullopt;
            group = (group << 6) | *value;
        }
        if (++filled < 4)
            continue;
        // Three or four pad characters in a group carry no byte, so they are refused. Two pads
        // give one byte, and one pad gives two.
        if (padding > 2)
            return std::nullopt;
        std::array<char, 3> decoded { static_cast<char>(group >> 16), static_cast<char>(group >> 8), static_cast<char>(group) };
        bytes.append(decoded.data(), 3 - static_cast<std::size_t>(padding));
        group = 0;
        filled = 0;
    }
    // Leftover characters that do not make a whole group of four mean a wrong length.
    if (filled != 0)
        return std::nullopt;
    return bytes;
}

}
