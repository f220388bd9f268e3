#pragma once

#include <string>
#include <string_view>

namespace kovaline {

// The text without leading and trailing white space and line breaks (Unicode white space),
// as the platform trims with its white-space-and-newline character set.
std::string trimmingWhitespaceAndNewlines(std::string_view text);

}
