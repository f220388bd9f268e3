#pragma once

#include "platform/uikit/CTRun.h"

#include <vector>

// One laid-out line of text: its runs, its measures and caret lookup.
class CTLine {
public:
    struct TypographicBounds {
        CGFloat ascent = 0;
        CGFloat descent = 0;
        CGFloat leading = 0;
        CGFloat width = 0;
    };

    explicit CTLine(std::vector<CTRun> runs);

    const std::vector<CTRun>& runs() const { return runs_; }
    NSRange stringRange() const;
    // Ascent and descent are the largest of the runs'; the width includes trailing whitespace.
    TypographicBounds typographicBounds() const;
    CGFloat trailingWhitespaceWidth() const;
    // The inked area of the line drawn with its origin at `position` (y upwards).
    CGRect imageBounds(CGPoint position) const;
    // The caret index nearest to a position measured from the line's origin: the left half of
    // a character gives its own index, the right half the next one. Never inside a surrogate pair.
    std::size_t stringIndexForPosition(CGPoint position) const;

private:
    std::vector<CTRun> runs_;
};
