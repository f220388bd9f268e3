#pragma once

#include <string>
#include <string_view>

// Texts shown to a person on a terminal: whatever the bytes, the output is valid UTF-8 on one line.
namespace kovaline {

// The text with control characters and bytes that are not UTF-8 written as escapes (\n, \r, \t, \xNN).
std::string printableText(std::string_view text);
// The printable text in double quotes, its quotes and backslashes escaped as well.
std::string quotedText(std::string_view text);

}
