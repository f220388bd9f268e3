/*
 * Keeps a single global weak slot for the first responder. Becoming first requires the current one
 * to resign first. Touches walk up through nextResponder until an override handles them; past the
 * chain's end, only began and ended mark the touch as not handled.
 */
#include "platform/uikit/UIResponder.h"

#include "platform/uikit/UITouch.h"

namespace {

std::weak_ptr<UIResponder>& firstResponder()
{
    // Weak, so a destroyed responder stops being first without resigning.
    static std::weak_ptr<UIResponder> responder;
    return responder;
}

}

bool UIResponder::becomeFirstResponder()
{
    // A responder that cannot become first never disturbs the current one.
    if (!canBecomeFirstResponder())
        return false;
    if (isFirstResponder())
        return true;
    // If the current responder refuses to resign, the change fails and it stays first.
    if (auto current = currentFirstResponder(); current && !current->resignFirstResponder())
        return false;
    setCurrentFirstResponder(sharedAs<UIResponder>());
    return true;
}

bool UIResponder::resignFirstResponder()
{
    // Resigning when not first changes nothing but still reports success.
    if (isFirstResponder())
        setCurrentFirstResponder(nullptr);
    return true;
}

bool UIResponder::isFirstResponder() const
{
    return currentFirstResponder().get() == this;
}

std::shared_ptr<UIResponder> UIResponder::currentFirstResponder()
{
    return firstResponder().lock();
}

void UIResponder::setCurrentFirstResponder(const std::shared_ptr<UIResponder>& responder)
{
    firstResponder() = responder;
}

void UIResponder::touchesBegan(const UITouch& touch)
{
    if (auto next = nextResponder())
        next->touchesBegan(touch);
    else
        touch.setHandled(false);
}

void UIResponder::touchesMoved(const UITouch& touch)
{
    // Moved and cancelled phases never mark the touch, even at the end of the chain.
    if (auto next = nextResponder())
        next->touchesMoved(touch);
}

void UIResponder::touchesEnded(const UITouch& touch)
{
    if (auto next = nextResponder())
        next->touchesEnded(touch);
    else
        touch.setHandled(false);
}

void UIResponder::touchesCancelled(const UITouch& touch)
{
    if (auto next = nextResponder())
        next->touchesCancelled(touch);
}
