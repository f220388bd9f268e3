/*
 * Converts between UTF-8 and UTF-16 through nextCodePoint, which every UTF-8 reader here uses to
 * decode one code point and advance. Invalid input decodes as U+FFFD, which is then encoded like
 * any other character, while toUtf8 skips unpaired surrogates. Lengths and ranges therefore count
 * a code point above U+FFFF as two units and anything else as one.
 */
#include "platform/foundation/Utf16.h"

#include <algorithm>

namespace kovaline {
namespace {

constexpr char32_t kUtf16Replacement = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
        return;
    }
    c -= 0x10000;
    // Example: U+1F600 minus 0x10000 is 0xF600, giving units 0xD83D and 0xDE00.
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

}

bool isValidUtf8(std::string_view text)
{
    constexpr std::string_view kEncodedReplacement = "\xEF\xBF\xBD";
    for (std::size_t offset = 0; offset < text.size();) {
        std::size_t start = offset;
        // A decoded U+FFFD counts as invalid only when its bytes differ from the replacement
        // character's own encoding, which decodes to the same value.
        if (nextCodePoint(text, offset) == kUtf16Replacement && text.substr(start, offset - start) != kEncodedReplacement)
            return false;
    }
    return true;
}

char32_t nextCodePoint(std::string_view text, std::size_t& offset)
{
    // offset must be below text.size(); the lead byte is read unchecked.
    const auto lead = static_cast<unsigned char>(text[offset++]);
    if (lead < 0x80)
        return lead;
    std::size_t extra = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
        return kUtf16Replacement;
    }
    // Example: bytes E2 82 AC give c = 2, then 0x82, then 0x20AC. A missing or non-continuation
    // byte stops here with offset on that byte, so that byte is read again as the next lead.
    for (std::size_t i = 0; i < extra; ++i) {
        if (offset >= text.size() || !isContinuation(static_cast<unsigned char>(text[offset])))
            return kUtf16Replacement;
        c = (c << 6) | (static_cast<unsigned char>(text[offset++]) & 0x3F);
    }
    // Rejects overlong forms such as C0 80, values past U+10FFFF, and surrogate code points.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return kUtf16Replacement;
    return c;
}

std::u16string toUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();)
        appendUtf16(out, nextCodePoint(text, offset));
    return out;
}

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A high surrogate joins the low one that follows it; a surrogate that is not in such a
        // pair is skipped.
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (!isHighSurrogate(unit) && !isLowSurrogate(unit)) {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::size_t utf16Length(std::string_view text)
{
    std::size_t length = 0;
    for (std::size_t offset = 0; offset < text.size();)
        length += nextCodePoint(text, offset) >= 0x10000 ? 2 : 1;
    return length;
}

std::string utf16Substring(std::string_view text, NSRange range)
{
    const std::u16string units = toUtf16(text);
    // A start at or past the end gives empty text; the length is cut to the units that remain.
    if (range.location >= units.size())
        return {};
    const std::size_t length = std::min(range.length, units.size() - range.location);
    // Example: "a😀b" is four units; the range {2, 2} takes the low surrogate and b, and toUtf8
    // drops the lone surrogate, leaving "b".
    return toUtf8(std::u16string_view(units).substr(range.location, length));
}

}
