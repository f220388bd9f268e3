/*
 * Stores one Attributes entry per UTF-16 unit, all empty at construction. Attribute sets are
 * merged field by field, so only the attributes that are set override.
 */
#include "platform/uikit/NSAttributedString.h"

#include "platform/foundation/Utf16.h"

void NSAttributedString::Attributes::merge(const Attributes& other)
{
    if (other.font)
        font = other.font;
    if (other.foregroundColor)
        foregroundColor = other.foregroundColor;
    if (other.underlineStyle)
        underlineStyle = other.underlineStyle;
    if (other.alignment)
        alignment = other.alignment;
    if (other.lineBreakMode)
        lineBreakMode = other.lineBreakMode;
}

NSAttributedString::NSAttributedString(std::string text)
    : text_(std::move(text))
    , attributes_(kovaline::utf16Length(text_))
{
}

NSAttributedString::Attributes NSAttributedString::attributesAtIndex(std::size_t index) const
{
    // Past the end, the result is empty attributes, so callers' defaults apply.
    return index < attributes_.size() ? attributes_[index] : Attributes {};
}
