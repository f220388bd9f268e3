#pragma once

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIFont.h"

#include <memory>

// The glyph metrics that text layout measures with. The stand-in's own metrics are fixed per
// character class and size, so that layout is the same everywhere; a renderer can install real
// ones with setShared.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    // Horizontal advance of one character in the font.
    virtual CGFloat advance(char32_t character, const UIFont& font) const = 0;
    // Distance from the baseline up to the top of the font's line.
    virtual CGFloat ascent(const UIFont& font) const = 0;
    // Distance from the baseline down to the bottom of the font's line.
    virtual CGFloat descent(const UIFont& font) const = 0;

    // The metrics every framesetter uses unless given others.
    static std::shared_ptr<const TextMetrics> shared();
    static void setShared(std::shared_ptr<const TextMetrics> metrics);
};
