#include "platform/uikit/UILabel.h"

#include "platform/uikit/UIGraphics.h"

#include <limits>

UILabel::UILabel()
{
    setUserInteractionEnabled(false);
}

void UILabel::setText(std::optional<std::string> text)
{
    text_ = std::move(text);
    setNeedsDisplay();
}

void UILabel::setFont(const UIFont& font)
{
    font_ = font;
    setNeedsDisplay();
}

void UILabel::setTextColor(const UIColor& color)
{
    textColor_ = color;
    setNeedsDisplay();
}

void UILabel::setTextAlignment(NSTextAlignment alignment)
{
    textAlignment_ = alignment;
    setNeedsDisplay();
}

void UILabel::setNumberOfLines(int lines)
{
    numberOfLines_ = lines;
    setNeedsDisplay();
}

CGSize UILabel::sizeThatFits(CGSize size) const
{
    CGFloat maxWidth = numberOfLines_ == 1 || size.width <= 0 ? std::numeric_limits<CGFloat>::max() : size.width;
    return font_.sizeOfText(text_.value_or(""), maxWidth, numberOfLines_);
}

void UILabel::drawRect(const CGRect& rect)
{
    auto context = UIGraphicsGetCurrentContext();
    if (!context || !text_ || text_->empty())
        return;
    CGSize textSize = sizeThatFits(rect.size);
    CGFloat x = rect.origin.x;
    if (textAlignment_ == NSTextAlignment::Center)
        x += (rect.size.width - textSize.width) / 2;
    else if (textAlignment_ == NSTextAlignment::Right)
        x += rect.size.width - textSize.width;
    CGFloat y = rect.origin.y + (rect.size.height - textSize.height) / 2;
    context->drawText(*text_, CGRectMake(x, y, textSize.width, textSize.height), font_, textColor_);
}

std::optional<std::string> UILabel::accessibilityLabel() const
{
    if (auto explicitLabel = UIView::accessibilityLabel())
        return explicitLabel;
    return text_;
}
