#pragma once

#include "platform/uikit/CGGeometry.h"

// The device screen: a 320 × 568 point display at scale 2.
class UIScreen {
public:
    static const UIScreen& mainScreen();

    CGRect bounds() const { return CGRectMake(0, 0, 320, 568); }
    // The bounds below the 20-point status bar.
    CGRect applicationFrame() const { return CGRectMake(0, 20, 320, 548); }
    CGFloat scale() const { return 2; }
};
