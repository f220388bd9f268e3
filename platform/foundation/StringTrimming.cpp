/*
 * Walks the text one code point at a time and records where the first non-white-space code point
 * starts and where the last one ends; empty text or text that is all white space gives an empty
 * string.
 */
#include "platform/foundation/StringTrimming.h"

#include "platform/foundation/Utf16.h"

#include <unicode/uchar.h>

namespace kovaline {

std::string trimmingWhitespaceAndNewlines(std::string_view text)
{
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        std::size_t start = offset;
        if (u_isUWhiteSpace(static_cast<UChar32>(nextCodePoint(text, offset))))
            continue;
        begin = std::min(begin, start);
        end = offset;
    }
    return begin < end ? std::string(text.substr(begin, end - begin)) : std::string();
}

}
