#pragma once

#include "platform/uikit/UIView.h"

// The bar at the top of a navigation controller. Its class gives the bar its look; a subclass
// may stand in for it.
class UINavigationBar : public UIView {
public:
    static constexpr CGFloat kHeight = 44;
};
