/*
 * Draws one text through an attributed string that carries the view's font, colour, alignment and
 * line-break mode plus each range's font, colour and underline. drawRect lays it out and keeps the
 * string, the frame, the text size dSize_, the vertical offset dy_ and one record per line.
 * characterIndexAtPoint rebuilds the string but places it in a box made from dSize_ and dy_, so
 * hit tests follow the last draw. The touch handlers track one range from began to ended or
 * cancelled, switch its state, redraw, and send its action only when the touch ends inside it.
 */
#include "shared_utils/ui/SUBaseTextRichView.h"

#include "platform/foundation/PrintableText.h"
#include "platform/foundation/Utf16.h"
#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/UITouch.h"

#include <cmath>

namespace {

constexpr CGFloat kDefaultFontSize = 16;
// The width that sizeToFit adds to the suggested width.
constexpr CGFloat kFitWidthMargin = 5;
constexpr std::int64_t kAlignLeft = 0;
constexpr std::int64_t kAlignCenter = 1;
constexpr std::int64_t kAlignRight = 2;
constexpr std::int64_t kVerticalCenter = 0;
constexpr std::int64_t kVerticalBottom = 2;
constexpr std::int64_t kLowByte = 0xFF;

// Any code other than 1 and 2 gives left alignment.
NSTextAlignment paragraphAlignment(std::int64_t alignment)
{
    if (alignment == kAlignCenter)
        return NSTextAlignment::Center;
    return alignment == kAlignRight ? NSTextAlignment::Right : NSTextAlignment::Left;
}

bool rangeHolds(NSRange range, std::size_t index)
{
    // Half-open: a range at 3 of length 2 holds 3 and 4, not 5.
    return index >= range.location && index < range.end();
}

bool isBold(const std::optional<UIFont>& font)
{
    return font && font->fontName().find("Bold") != std::string::npos;
}

}

void SUBaseTextRichView::initWithFrame(const CGRect& frame)
{
    UIView::initWithFrame(frame);
    initBaseTextRichView();
}

void SUBaseTextRichView::initWithCoder(const CGRect& frame)
{
    UIView::initWithCoder(frame);
    initBaseTextRichView();
}

void SUBaseTextRichView::initBaseTextRichView()
{
    textColor_ = UIColor::blackColor();
    font_ = UIFont::systemFontOfSize(kDefaultFontSize);
    setBackgroundColor(UIColor::clearColor());
    lineRecords_.clear();
}

void SUBaseTextRichView::setText(std::optional<std::string> text)
{
    // Only an equal text over an existing text returns early; setting none again still drops the
    // ranges and redraws.
    if (text && text_ && *text == *text_)
        return;
    text_ = std::move(text);
    attributeArray_.reset();
    endClearAllAttribute();
    setNeedsDisplay();
}

void SUBaseTextRichView::setFont(const UIFont& font)
{
    if (font == font_)
        return;
    font_ = font;
    setNeedsDisplay();
}

// The new font is always a plain system font, so a bold or custom face is lost.
void SUBaseTextRichView::setFontSize(CGFloat size)
{
    setFont(UIFont::systemFontOfSize(size));
}

void SUBaseTextRichView::setTextAlignment(std::int64_t alignment)
{
    if (alignment == textAlignment_)
        return;
    textAlignment_ = alignment;
    setNeedsDisplay();
}

void SUBaseTextRichView::setTextVerticalAlignment(std::int64_t alignment)
{
    if (alignment == textVerticalAlignment_)
        return;
    textVerticalAlignment_ = alignment;
    setNeedsDisplay();
}

void SUBaseTextRichView::setLineBreakMode(std::int64_t mode)
{
    if (mode == lineBreakMode_)
        return;
    lineBreakMode_ = mode;
    setNeedsDisplay();
}

void SUBaseTextRichView::setAttributeArray(std::optional<AttributeList> attributes)
{
    // Only ranges are compared: a list with the same ranges but other fonts or colours is not
    // stored. A none on either side always compares unequal, so it is always stored.
    if (sameRanges(attributes, attributeArray_))
        return;
    attributeArray_ = std::move(attributes);
    setNeedsDisplay();
}

bool SUBaseTextRichView::sameRanges(const std::optional<AttributeList>& first, const std::optional<AttributeList>& second)
{
    if (!first || !second || first->size() != second->size())
        return false;
    for (std::size_t i = 0; i < first->size(); ++i) {
        if ((*first)[i]->range() != (*second)[i]->range())
            return false;
    }
    return true;
}

std::shared_ptr<NSMutableAttributedString> SUBaseTextRichView::drawAttributedString() const
{
    auto string = std::make_shared<NSMutableAttributedString>(text_.value_or(""));
    NSAttributedString::Attributes whole;
    whole.font = font_;
    whole.foregroundColor = textColor_;
    whole.alignment = paragraphAlignment(textAlignment_);
    // Only the low byte reaches the paragraph: 0x104 becomes 4.
    whole.lineBreakMode = static_cast<std::uint8_t>(lineBreakMode_ & kLowByte);
    string->addAttributes(whole, NSMakeRange(0, string->length()));
    // Ranges are applied after the whole-text style and in list order, so where two overlap the
    // later one wins.
    for (const auto& attribute : attributeArray_.value_or(AttributeList {})) {
        NSAttributedString::Attributes styled;
        styled.font = attribute->font();
        styled.foregroundColor = attribute->currentColor();
        if (attribute->showUnderLine())
            styled.underlineStyle = 1;
        string->addAttributes(styled, attribute->range());
    }
    return string;
}

CGSize SUBaseTextRichView::getTextSize(const NSAttributedString&, const CTFramesetter& framesetter) const
{
    return framesetter.suggestFrameSizeWithConstraints(
        CGSizeMake(frame().size.width, std::numeric_limits<CGFloat>::max()));
}

void SUBaseTextRichView::drawRect(const CGRect& rect)
{
    if (!text_)
        return;
    string_ = drawAttributedString();
    framesetter_ = std::make_shared<CTFramesetter>(*string_);
    dSize_ = getTextSize(*string_, *framesetter_);
    CGFloat textHeight = dSize_.height;
    CGFloat height = rect.size.height;
    dy_ = 0;
    // Code 0 centres, 2 bottoms, and anything else keeps the text at the top: a text 40 high,
    // centred in a rect 100 high, gets dy_ 30.
    if (textVerticalAlignment_ == kVerticalCenter)
        dy_ = rect.origin.y + (height - textHeight) * 0.5;
    else if (textVerticalAlignment_ == kVerticalBottom)
        dy_ = rect.origin.y + height - textHeight;
    // Text that fits gets a layout rect of the view's height shifted by -dy_, e.g. 0,-30,w,100;
    // taller text gets its own height shifted by -|dy_|, so centring a text 100 high in a rect 40
    // high also gives 0,-30,w,100.
    CGRect path = textHeight <= height ? CGRectMake(0, -dy_, rect.size.width, height)
                                       : CGRectMake(0, -std::fabs(dy_), rect.size.width, textHeight);
    pathFrame_ = framesetter_->createFrame(path);
    // Line records are rebuilt even when no context is present, so they follow every draw.
    rebuildLineRecords(path);
    if (auto context = UIGraphicsGetCurrentContext())
        pathFrame_->drawFlipped(*context, bounds().size.height);
}

void SUBaseTextRichView::rebuildLineRecords(const CGRect& path)
{
    lineRecords_.clear();
    for (std::size_t i = 0; i < pathFrame_->lines().size(); ++i) {
        CGPoint origin = pathFrame_->lineOrigins()[i];
        CGRect image = pathFrame_->lines()[i].imageBounds(
            CGPointMake(path.origin.x + origin.x, path.origin.y + origin.y));
        // Flips each line's image box to top-down: with bounds 100 high, a line origin at y 70 and
        // an image 14 high lands at y 16.
        lineRecords_.push_back({ CGRectMake(image.origin.x, bounds().size.height - origin.y - image.size.height,
                                     image.size.width, image.size.height),
            pathFrame_->lines()[i].stringRange() });
    }
}

CGRect SUBaseTextRichView::textBox() const
{
    CGRect area = bounds();
    CGFloat x = 0;
    // Any code other than 0 and 1 aligns right: a text 120 wide, centred in bounds 200 wide,
    // starts at x 40.
    if (textAlignment_ == kAlignCenter)
        x = area.origin.x + (area.size.width - dSize_.width) / 2;
    else if (textAlignment_ != kAlignLeft)
        x = area.origin.x + area.size.width - dSize_.width;
    return CGRectMake(x, dy_, dSize_.width, dSize_.height);
}

std::size_t SUBaseTextRichView::characterIndexAtPoint(CGPoint point) const
{
    if (!CGRectContainsPoint(bounds(), point))
        return kNotFound;
    auto string = drawAttributedString();
    CTFramesetter framesetter(*string);
    CGRect box = textBox();
    if (!CGRectContainsPoint(box, point))
        return kNotFound;
    auto frame = framesetter.createFrame(box);
    CGFloat px = point.x - box.origin.x;
    // py turns the point into the frame's bottom-up space: with dy_ 30 and text height 40, a point
    // at y 35 gives py 35, near the first line.
    CGFloat py = dSize_.height - (point.y - dy_);
    for (std::size_t i = 0; i < frame->lines().size(); ++i) {
        const auto& line = frame->lines()[i];
        CGPoint origin = frame->lineOrigins()[i];
        auto measures = line.typographicBounds();
        // Lines run top to bottom, so a point above this line's top that no earlier line claimed
        // sits in a gap or beside an earlier line.
        if (py > std::ceil(origin.y + measures.ascent))
            return kNotFound;
        // Inside the line's width and above its floored bottom, the index comes from the point
        // taken relative to the line's origin.
        if (px >= origin.x && px <= origin.x + measures.width && py >= std::floor(origin.y - measures.descent))
            return line.stringIndexForPosition(CGPointMake(px - origin.x, py - origin.y));
    }
    return kNotFound;
}

bool SUBaseTextRichView::containActionPoint(CGPoint point) const
{
    std::size_t index = characterIndexAtPoint(point);
    for (const auto& attribute : attributeArray_.value_or(AttributeList {})) {
        if (rangeHolds(attribute->range(), index))
            return true;
    }
    return false;
}

CGSize SUBaseTextRichView::sizeThatFits(CGSize size) const
{
    auto string = drawAttributedString();
    CTFramesetter framesetter(*string);
    CGSize suggested = framesetter.suggestFrameSizeWithConstraints(
        CGSizeMake(size.width, std::numeric_limits<CGFloat>::max()));
    // Adds 5 points of width: a suggested 120 by 40 becomes 125 by 40.
    return CGSizeMake(suggested.width + kFitWidthMargin, suggested.height);
}

void SUBaseTextRichView::touchesBegan(const UITouch& touch)
{
    std::size_t index = characterIndexAtPoint(touch.locationInView(this));
    // The first range in list order that holds the index is tracked; with none, later moves and
    // ends are ignored.
    for (const auto& attribute : attributeArray_.value_or(AttributeList {})) {
        if (!rangeHolds(attribute->range(), index))
            continue;
        currentTouchUpAtttibute_ = attribute;
        attribute->setState(SURichTextAttribute::kStateTouched);
        setNeedsDisplay();
        return;
    }
}

void SUBaseTextRichView::touchesMoved(const UITouch& touch)
{
    if (!currentTouchUpAtttibute_)
        return;
    // The highlight stays on while the finger is over any character of the text, not only over the
    // tracked range.
    bool overText = characterIndexAtPoint(touch.locationInView(this)) != kNotFound;
    setCurrentState(overText ? SURichTextAttribute::kStateTouched : SURichTextAttribute::kStateNormal);
}

void SUBaseTextRichView::touchesEnded(const UITouch& touch)
{
    if (!currentTouchUpAtttibute_)
        return;
    auto attribute = currentTouchUpAtttibute_;
    std::size_t index = characterIndexAtPoint(touch.locationInView(this));
    // The range is reset and redrawn before its targets hear of the touch, and tracking is cleared
    // after.
    attribute->setState(SURichTextAttribute::kStateNormal);
    setNeedsDisplay();
    // The action goes out only when the touch ends inside the same range it began on.
    if (rangeHolds(attribute->range(), index))
        attribute->sendActionsForControlEvents(kTouchUpInside, nullptr, nullptr);
    currentTouchUpAtttibute_.reset();
}

void SUBaseTextRichView::touchesCancelled(const UITouch&)
{
    if (!currentTouchUpAtttibute_)
        return;
    currentTouchUpAtttibute_->setState(SURichTextAttribute::kStateNormal);
    setNeedsDisplay();
    currentTouchUpAtttibute_.reset();
}

void SUBaseTextRichView::setCurrentState(unsigned long state)
{
    // Expects a tracked range, which touchesMoved checks for; redraws only when the state changes.
    if (currentTouchUpAtttibute_->state() == state)
        return;
    currentTouchUpAtttibute_->setState(state);
    setNeedsDisplay();
}

UIView::ScreenText SUBaseTextRichView::screenText() const
{
    if (!text_)
        return {};
    auto string = drawAttributedString();
    std::string marked;
    bool underlined = false;
    bool bold = false;
    auto markChange = [&](bool nowUnderlined, bool nowBold) {
        if (nowUnderlined != underlined)
            marked += '_';
        if (nowBold != bold)
            marked += '*';
        underlined = nowUnderlined;
        bold = nowBold;
    };
    std::size_t index = 0;
    // Walks the UTF-8 text by code point while index counts the UTF-16 units that
    // attributesAtIndex uses: in a text of a, a four-byte character and b, the indexes are 0, 1
    // and 3.
    for (std::size_t offset = 0; offset < text_->size();) {
        std::size_t start = offset;
        char32_t character = kovaline::nextCodePoint(*text_, offset);
        auto attributes = string->attributesAtIndex(index);
        // A marker is written before the first character whose underline or boldness differs: with
        // only b underlined, ab gives a_b_ once the closing call runs.
        markChange(attributes.underlineStyle.value_or(0) != 0, isBold(attributes.font));
        marked.append(*text_, start, offset - start);
        index += character >= 0x10000 ? 2 : 1;
    }
    // Closes any mark still open; when both change at once the underscore comes first, on opening
    // and closing alike.
    markChange(false, false);
    return { "text " + kovaline::quotedText(marked) };
}
