/*
 * Tracks one touch in its window's coordinates and converts to a view's coordinates only when
 * asked. Each move copies the current point into the previous one, and lifting makes the two
 * equal.
 */
#include "platform/uikit/UITouch.h"

#include "platform/uikit/UIWindow.h"

UITouch::UITouch(std::shared_ptr<UIWindow> window, CGPoint location)
    : window_(std::move(window))
    , start_(location)
    , location_(location)
    , previous_(location)
{
}

CGPoint UITouch::convert(CGPoint inWindow, const UIView* view) const
{
    auto window = window_.lock();
    // With a nil view, or once the window is gone, the point comes back in window coordinates
    // unchanged.
    if (!view || !window)
        return inWindow;
    return view->convertPointFromView(inWindow, window.get());
}

CGPoint UITouch::locationInView(const UIView* view) const
{
    return convert(location_, view);
}

CGPoint UITouch::previousLocationInView(const UIView* view) const
{
    return convert(previous_, view);
}

void UITouch::moveTo(CGPoint location)
{
    previous_ = location_;
    location_ = location;
    phase_ = UITouchPhase::Moved;
}

void UITouch::lift()
{
    // After lifting, the previous location equals the last location.
    previous_ = location_;
    phase_ = UITouchPhase::Ended;
}

void UITouch::cancel()
{
    phase_ = UITouchPhase::Cancelled;
}
