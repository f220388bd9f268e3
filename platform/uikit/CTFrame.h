#pragma once

#include "platform/uikit/CGContext.h"
#include "platform/uikit/CTLine.h"

#include <vector>

// Text laid out in a rectangular path: the lines that fit, from the top, with their origins
// relative to the path's origin (y upwards, as text space runs).
class CTFrame {
public:
    CTFrame(CGRect path, std::vector<CTLine> lines, std::vector<CGPoint> lineOrigins);

    const CGRect& path() const { return path_; }
    const std::vector<CTLine>& lines() const { return lines_; }
    const std::vector<CGPoint>& lineOrigins() const { return lineOrigins_; }
    NSRange visibleStringRange() const;

    // Draws every run as a context flipped to text space (moved up by `height`, y inverted)
    // would place it: the text of each run, and a one-point bar under underlined runs.
    void drawFlipped(CGContext& context, CGFloat height) const;

private:
    CGRect path_;
    std::vector<CTLine> lines_;
    std::vector<CGPoint> lineOrigins_;
};
