/*
 * Draws plain or attributed text, centred vertically and aligned horizontally in its rectangle,
 * and sizes it with the font's line breaking. Setting attributed text also sets text_ to its
 * string, and setting plain text drops any attributed text. Attributed text is split into runs of
 * equal attributes, which are drawn one after another on a single line.
 */
#include "platform/uikit/UILabel.h"

#include "platform/foundation/Utf16.h"
#include "platform/uikit/UIGraphics.h"

#include <limits>

UILabel::UILabel()
{
    setUserInteractionEnabled(false);
}

void UILabel::setText(std::optional<std::string> text)
{
    text_ = std::move(text);
    attributedText_.reset();
    setNeedsDisplay();
}

void UILabel::setAttributedText(std::shared_ptr<NSAttributedString> text)
{
    text_ = text ? std::optional(text->string()) : std::nullopt;
    attributedText_ = std::move(text);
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
    // One line, or a width of zero or less, means no wrapping, so the text is measured at the
    // largest width.
    CGFloat maxWidth = numberOfLines_ == 1 || size.width <= 0 ? std::numeric_limits<CGFloat>::max() : size.width;
    return font_.sizeOfText(text_.value_or(""), maxWidth, numberOfLines_);
}

void UILabel::drawRect(const CGRect& rect)
{
    auto context = UIGraphicsGetCurrentContext();
    // Attributed text also passes this check, because text_ holds its string.
    if (!context || !text_ || text_->empty())
        return;
    if (attributedText_) {
        drawAttributedText(*context, rect);
        return;
    }
    CGSize textSize = sizeThatFits(rect.size);
    CGFloat x = rect.origin.x;
    if (textAlignment_ == NSTextAlignment::Center)
        x += (rect.size.width - textSize.width) / 2;
    else if (textAlignment_ == NSTextAlignment::Right)
        x += rect.size.width - textSize.width;
    // The offset goes negative when the text is taller than the rectangle.
    CGFloat y = rect.origin.y + (rect.size.height - textSize.height) / 2;
    context->drawText(*text_, CGRectMake(x, y, textSize.width, textSize.height), font_, textColor_);
}

void UILabel::drawAttributedText(CGContext& context, const CGRect& rect)
{
    struct Run {
        std::string text;
        NSAttributedString::Attributes attributes;
    };
    std::vector<Run> runs;
    const std::string& text = attributedText_->string();
    std::size_t index = 0;
    // Walks UTF-8 code points while counting UTF-16 units for attributesAtIndex; a code point
    // above U+FFFF counts as two.
    for (std::size_t offset = 0; offset < text.size();) {
        std::size_t start = offset;
        char32_t character = kovaline::nextCodePoint(text, offset);
        auto attributes = attributedText_->attributesAtIndex(index);
        index += character >= 0x10000 ? 2 : 1;
        // A new run starts whenever a character's attributes differ from those of the one before.
        if (runs.empty() || !(runs.back().attributes == attributes))
            runs.push_back({ "", attributes });
        runs.back().text.append(text, start, offset - start);
    }
    // Horizontal placement uses the whole text measured with the label's font, while each run is
    // measured with its own font.
    CGSize textSize = sizeThatFits(rect.size);
    CGFloat x = rect.origin.x;
    if (textAlignment_ == NSTextAlignment::Center)
        x += (rect.size.width - textSize.width) / 2;
    else if (textAlignment_ == NSTextAlignment::Right)
        x += rect.size.width - textSize.width;
    for (const auto& run : runs) {
        UIFont font = run.attributes.font.value_or(font_);
        // Each run is measured on one unbounded line and centred vertically on its own height.
        CGSize size = font.sizeOfText(run.text, std::numeric_limits<CGFloat>::max(), 1);
        CGFloat y = rect.origin.y + (rect.size.height - size.height) / 2;
        context.drawText(run.text, CGRectMake(x, y, size.width, size.height), font, run.attributes.foregroundColor.value_or(textColor_));
        x += size.width;
    }
}

std::optional<std::string> UILabel::accessibilityLabel() const
{
    if (auto explicitLabel = UIView::accessibilityLabel())
        return explicitLabel;
    return text_;
}
