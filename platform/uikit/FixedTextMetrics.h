#pragma once

#include "platform/uikit/TextMetrics.h"

// Deterministic metrics: a full-width character (CJK and the like) advances one point size,
// every other character half of it, a line feed nothing; ascent is 0.8 and descent 0.2 of the
// point size, so a line is exactly one point size high.
class FixedTextMetrics : public TextMetrics {
public:
    static constexpr CGFloat kAscentFactor = 0.8;
    static constexpr CGFloat kDescentFactor = 0.2;

    CGFloat advance(char32_t character, const UIFont& font) const override;
    CGFloat ascent(const UIFont& font) const override;
    CGFloat descent(const UIFont& font) const override;
};
