#pragma once

#include "platform/uikit/UIView.h"

// The dimming behind a popup: a radial gradient from clear at the centre to black at 0.75
// alpha at the distance of the shorter side, and that black beyond it.
class SUPopupBackgroundView : public UIView {
public:
    void drawRect(const CGRect& rect) override;
};
