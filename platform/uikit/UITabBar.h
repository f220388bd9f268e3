#pragma once

#include "platform/uikit/UIView.h"

// The bar of tab buttons at the bottom of a tab bar controller.
class UITabBar : public UIView {
public:
    static constexpr CGFloat kHeight = 49;
};
