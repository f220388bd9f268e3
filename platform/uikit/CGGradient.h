#pragma once

#include "platform/uikit/UIColor.h"

#include <vector>

// A gradient in the device RGB colour space: colours at locations from 0 to 1.
struct CGGradient {
    struct Stop {
        double location = 0;
        UIColor color;
        bool operator==(const Stop&) const = default;
    };
    std::vector<Stop> stops;
    bool operator==(const CGGradient&) const = default;
};

enum CGGradientDrawingOptions : unsigned {
    kCGGradientDrawsBeforeStartLocation = 1u << 0,
    kCGGradientDrawsAfterEndLocation = 1u << 1,
};
