#pragma once

#include "platform/foundation/NSRange.h"

#include <cstddef>
#include <string>
#include <string_view>

// Texts are UTF-8; the platform counts lengths and ranges in UTF-16 units. These helpers
// translate between the two. Malformed UTF-8 reads as U+FFFD; a lone surrogate cannot be
// written as UTF-8 and is dropped.
namespace kovaline {

std::u16string toUtf16(std::string_view text);
std::string toUtf8(std::u16string_view text);

// Length in UTF-16 units, as the platform reports a text's length.
std::size_t utf16Length(std::string_view text);

// The units of the range (clamped to the text). A range edge that falls inside a surrogate
// pair leaves that half out, so no character is ever split.
std::string utf16Substring(std::string_view text, NSRange range);

// True when the bytes are well-formed UTF-8 (no stray, truncated, overlong or surrogate sequences).
bool isValidUtf8(std::string_view text);

// Decodes one code point starting at `offset` and moves `offset` past it.
char32_t nextCodePoint(std::string_view text, std::size_t& offset);

}
