/*
 * Implements a multi-line text view that stores its text, font and color, and marks itself for
 * redraw when any of them changes. Typing appends at the end and posts the change notification,
 * while setting the text in code posts nothing. The accessibility label falls back to the whole
 * text.
 */
#include "platform/uikit/UITextView.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIGraphics.h"

void UITextView::setText(std::string text)
{
    text_ = std::move(text);
    setNeedsDisplay();
}

void UITextView::setFont(const UIFont& font)
{
    font_ = font;
    setNeedsDisplay();
}

void UITextView::setTextColor(const UIColor& color)
{
    textColor_ = color;
    setNeedsDisplay();
}

void UITextView::insertText(const std::string& text)
{
    // A non-editable view drops typed text silently, with no notification.
    if (!editable_)
        return;
    auto self = sharedView();
    setText(text_ + text);
    NSNotificationCenter::defaultCenter()->postNotificationName(UITextViewTextDidChangeNotification, self);
}

std::optional<std::string> UITextView::accessibilityLabel() const
{
    if (auto explicitLabel = UIView::accessibilityLabel())
        return explicitLabel;
    return text_;
}

void UITextView::drawRect(const CGRect& rect)
{
    auto context = UIGraphicsGetCurrentContext();
    if (!context || text_.empty())
        return;
    context->drawText(text_, rect, font_, textColor_);
}
