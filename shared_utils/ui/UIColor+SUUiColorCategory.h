#pragma once

#include "platform/uikit/UIColor.h"

#include <cstdint>
#include <string>

// Colours from hexadecimal numbers (0xAARRGGBB or 0xRRGGBB) and texts ("#RRGGBB",
// "0xAARRGGBB"), as storyboards and themes give them.
namespace SUUiColorCategory {

// Red, green and blue from bits 16-23, 8-15 and 0-7; the alpha as given.
UIColor colorWithHex(std::int64_t hex, float alpha);
// The alpha from bits 24-31; none there (0xRRGGBB) is opaque.
UIColor colorWithHex(std::int64_t hex);
// Six or eight hexadecimal digits after an optional "0X" and "#" (any letter case, blanks
// around ignored); anything else is the clear colour. An alpha pair is ignored for the given
// alpha; a negative alpha is opaque.
UIColor colorWithHexString(const std::string& text, float alpha);
// The alpha pair of eight digits, or opaque for six.
UIColor colorWithHexString(const std::string& text);

}
