#pragma once

#include "platform/uikit/UIControl.h"

// An on/off switch; a tap flips it and sends value-changed.
class UISwitch : public UIControl {
public:
    static constexpr CGSize kSize { 51, 31 };

    void initWithFrame(const CGRect& frame) override;

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);

    void touchUp(bool inside) override;
    CGSize sizeThatFits(CGSize size) const override;
    ScreenText screenText() const override;

private:
    bool on_ = false;
};
