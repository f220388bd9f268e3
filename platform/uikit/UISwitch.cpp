/*
 * A fixed-size switch that flips its state and sends value-changed when an enabled touch ends
 * inside it.
 */
#include "platform/uikit/UISwitch.h"

void UISwitch::initWithFrame(const CGRect& frame)
{
    // Keeps the frame's origin but forces kSize, so any requested size is ignored.
    UIControl::initWithFrame(CGRectMake(frame.origin.x, frame.origin.y, kSize.width, kSize.height));
}

// The animated flag is ignored, and setting the state directly sends nothing.
void UISwitch::setOn(bool on, bool)
{
    on_ = on;
    setNeedsDisplay();
}

void UISwitch::touchUp(bool inside)
{
    UIControl::touchUp(inside);
    if (!inside || !isEnabled())
        return;
    setOn(!on_);
    sendActionsForControlEvents(UIControlEventValueChanged);
}

CGSize UISwitch::sizeThatFits(CGSize) const
{
    return kSize;
}

UIView::ScreenText UISwitch::screenText() const
{
    return { std::string(on_ ? "switch on" : "switch off") + (isEnabled() ? "" : " disabled"), false };
}
