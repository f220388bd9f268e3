/*
 * Simulates one touch on a view's window. The constructor converts the point to window coordinates
 * and sends the touch down, moveTo and lift send updates, and a finger that was never lifted is
 * cancelled on destruction. Once the finger is lifted, moveTo and lift do nothing and the
 * destructor sends nothing.
 */
#include "platform/automation/Finger.h"

namespace kovaline {

Finger::Finger(const std::shared_ptr<UIView>& view, CGPoint point)
    : view_(view)
    , window_(view->window())
    , touch_(window_, view->convertPointToView(point, window_.get()))
{
    if (window_)
        window_->sendTouch(touch_);
}

Finger::~Finger()
{
    if (lifted_ || !isDown())
        return;
    touch_.cancel();
    window_->sendTouch(touch_);
}

CGPoint Finger::inWindow(CGPoint point) const
{
    return view_->convertPointToView(point, window_.get());
}

void Finger::moveTo(CGPoint point)
{
    if (lifted_ || !isDown())
        return;
    touch_.moveTo(inWindow(point));
    window_->sendTouch(touch_);
}

bool Finger::lift()
{
    if (lifted_ || !isDown())
        return false;
    lifted_ = true;
    touch_.lift();
    window_->sendTouch(touch_);
    return touch_.isHandled();
}

}
