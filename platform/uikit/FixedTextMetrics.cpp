/*
 * Gives advances and line heights as fixed fractions of the font's point size.
 */
#include "platform/uikit/FixedTextMetrics.h"

namespace {

constexpr char32_t kFirstFullWidth = 0x1100;

}

CGFloat FixedTextMetrics::advance(char32_t character, const UIFont& font) const
{
    if (character == '\n')
        return 0;
    // For a 12-point font, 'a' advances 6 and a CJK character advances 12.
    return character >= kFirstFullWidth ? font.pointSize() : font.pointSize() / 2;
}

CGFloat FixedTextMetrics::ascent(const UIFont& font) const
{
    return font.pointSize() * kAscentFactor;
}

CGFloat FixedTextMetrics::descent(const UIFont& font) const
{
    return font.pointSize() * kDescentFactor;
}
