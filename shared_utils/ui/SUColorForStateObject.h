#pragma once

#include "platform/uikit/UIColor.h"

// A colour kept for one state of a styled text range.
class SUColorForStateObject {
public:
    // Black for state 0.
    SUColorForStateObject() = default;
    SUColorForStateObject(UIColor color, unsigned long state);

    const UIColor& color() const { return color_; }
    void setColor(const UIColor& color) { color_ = color; }
    unsigned long state() const { return state_; }

private:
    UIColor color_ = UIColor::blackColor();
    unsigned long state_ = 0;
};
