/*
 * Turns any bytes into one line of valid UTF-8 by walking code points. It escapes newline,
 * carriage return, tab, other control characters, DEL and undecodable bytes; quotedText also
 * escapes quotes and backslashes and adds the surrounding quotes.
 */
#include "platform/foundation/PrintableText.h"

#include "platform/foundation/Utf16.h"

#include <fmt/format.h>

namespace kovaline {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kReplacementBytes = "\xEF\xBF\xBD";
constexpr char32_t kDelete = 0x7F;

void appendEscaped(std::string& out, std::string_view text, bool escapeQuotes)
{
    for (std::size_t offset = 0; offset < text.size();) {
        std::size_t start = offset;
        char32_t character = nextCodePoint(text, offset);
        // The decoder yields U+FFFD both for a real encoded U+FFFD and for bad input. Comparing
        // the consumed bytes with that character's encoding tells the two apart, so only bad input
        // is escaped.
        if (character == kReplacement && text.substr(start, offset - start) != kReplacementBytes) {
            // Not UTF-8: the lead byte alone is escaped, and reading goes on after it.
            out += fmt::format("\\x{:02X}", static_cast<unsigned char>(text[start]));
            // For example, byte 0xC3 followed by 'A' writes \xC3, and 'A' is then read again as
            // itself.
            offset = start + 1;
        } else if (character == '\n') {
            out += "\\n";
        } else if (character == '\r') {
            out += "\\r";
        } else if (character == '\t') {
            out += "\\t";
        } else if (character < 0x20 || character == kDelete) {
            // For example, escape (0x1B) is written as \x1B.
            out += fmt::format("\\x{:02X}", static_cast<unsigned>(character));
        } else if (escapeQuotes && (character == '"' || character == '\\')) {
            out += '\\';
            out += static_cast<char>(character);
        } else {
            out.append(text.substr(start, offset - start));
        }
    }
}

}

std::string printableText(std::string_view text)
{
    std::string out;
    appendEscaped(out, text, false);
    return out;
}

std::string quotedText(std::string_view text)
{
    std::string out = "\"";
    appendEscaped(out, text, true);
    return out + "\"";
}

}
