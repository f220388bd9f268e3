#pragma once

#include "platform/foundation/NSRange.h"
#include "platform/uikit/NSTextAlignment.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A text whose characters carry layout attributes: font, colour, underline and paragraph
// style. Ranges count UTF-16 units, as the platform's do.
class NSAttributedString {
public:
    // The attributes of one character; an attribute left empty is not set.
    struct Attributes {
        std::optional<UIFont> font;
        std::optional<UIColor> foregroundColor;
        // 1: a single underline.
        std::optional<int> underlineStyle;
        std::optional<NSTextAlignment> alignment;
        // Word wrapping 0, character wrapping 1, clipping 2, truncating head 3, tail 4, middle 5.
        std::optional<std::uint8_t> lineBreakMode;

        // Takes every attribute that `other` sets, keeping the others.
        void merge(const Attributes& other);
        bool operator==(const Attributes&) const = default;
    };

    explicit NSAttributedString(std::string text = "");

    const std::string& string() const { return text_; }
    // Length in UTF-16 units.
    std::size_t length() const { return attributes_.size(); }
    // The attributes at a UTF-16 index (none past the end).
    Attributes attributesAtIndex(std::size_t index) const;

protected:
    std::string text_;
    std::vector<Attributes> attributes_;
};
