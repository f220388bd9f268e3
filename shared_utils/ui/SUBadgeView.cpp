/*
 * Draws a count badge by itself. drawRect fills the pill from shapePath, lays a translucent
 * ellipse over it when shine_ is set, strokes the same outline as the border and then centres the
 * text on top. Both init paths end in defaultInit. Style setters store their value and mark the
 * view for redraw; those that go through setAndRedraw skip the redraw when the value is unchanged.
 */
#include "shared_utils/ui/SUBadgeView.h"

#include "platform/foundation/Utf16.h"
#include "platform/uikit/UIGraphics.h"

#include <limits>
#include <numbers>

namespace {

// Share of the drawn height left clear around the shape on each side; a badge 20 points high keeps
// 2 points.
constexpr CGFloat kInsetFraction = 0.1;
constexpr CGFloat kTextMargin = 4;
constexpr CGFloat kSmallerFontStep = 2;
constexpr CGFloat kSmallerTextDrop = 1;
// Texts of at most this many UTF-16 units shrink instead of turning into the overflow text.
constexpr std::size_t kShortTextLength = 2;
constexpr const char* kOverflowText = "...";
constexpr CGFloat kShineInset = 2;
constexpr double kShineAlpha = 0.4;
constexpr double kPi = std::numbers::pi;

// A text's box centred horizontally in the rectangle at the given top.
CGRect centredTextBox(const CGRect& rect, CGFloat top, CGSize textSize)
{
    // The width is capped at the rectangle's; in a rectangle at x 0 and 30 wide, a text 20 wide
    // gets its box at x 5.
    CGFloat width = std::min(textSize.width, rect.size.width);
    return CGRectMake(rect.origin.x + (rect.size.width - width) / 2, top, width, textSize.height);
}

}

void SUBadgeView::initWithFrame(const CGRect& frame)
{
    UIView::initWithFrame(frame);
    defaultInit();
}

void SUBadgeView::initWithCoder(const CGRect& frame)
{
    UIView::initWithCoder(frame);
    defaultInit();
}

void SUBadgeView::defaultInit()
{
    setOpaque(false);
    setBackgroundColor(UIColor::clearColor());
    drawCornerRadius_ = 0.4f;
    shine_ = true;
    badgeColor_ = UIColor::redColor();
    borderColor_ = UIColor::whiteColor();
    textColor_ = UIColor::whiteColor();
    font_ = UIFont::boldSystemFontOfSize(12);
    borderSize_ = 2;
    shadowColor_ = UIColor::blackColor();
    setNeedsDisplay();
}

void SUBadgeView::setBackgroundColor(std::optional<UIColor>)
{
    UIView::setBackgroundColor(UIColor::clearColor());
}

void SUBadgeView::setText(std::optional<std::string> text) { setAndRedraw(text_, text); }
void SUBadgeView::setBadgeColor(const UIColor& color) { setAndRedraw(badgeColor_, color); }
void SUBadgeView::setTextColor(const UIColor& color) { setAndRedraw(textColor_, color); }
void SUBadgeView::setBorderColor(const UIColor& color) { setAndRedraw(borderColor_, color); }
void SUBadgeView::setFont(const UIFont& font) { setAndRedraw(font_, font); }
void SUBadgeView::setShadowColor(const UIColor& color) { setAndRedraw(shadowColor_, color); }

void SUBadgeView::setBorderSize(double size)
{
    borderSize_ = size;
    setNeedsDisplay();
}

void SUBadgeView::setShine(bool shine)
{
    shine_ = shine;
    setNeedsDisplay();
}

// Radius and inset scale with maxY, which is the height for a rect at y 0. For 0,0,40,20 with
// fraction 0.4: radius 8, inset 2, arc centres at x 10 and 30 and y 10 and 10, so the four quarter
// arcs, joined by lines, make a pill with round ends.
CGPath SUBadgeView::shapePath(const CGRect& rect) const
{
    const CGFloat maxX = CGRectGetMaxX(rect);
    const CGFloat maxY = CGRectGetMaxY(rect);
    const CGFloat radius = maxY * drawCornerRadius_;
    const CGFloat inset = maxY * kInsetFraction;
    const CGFloat left = rect.origin.x + inset + radius;
    const CGFloat right = maxX - inset - radius;
    const CGFloat top = rect.origin.y + inset + radius;
    const CGFloat bottom = maxY - inset - radius;
    CGPath path;
    path.addArc(CGPointMake(right, top), radius, 3 * kPi / 2, 0, false);
    path.addArc(CGPointMake(right, bottom), radius, 0, kPi / 2, false);
    path.addArc(CGPointMake(left, bottom), radius, kPi / 2, kPi, false);
    path.addArc(CGPointMake(left, top), radius, kPi, 3 * kPi / 2, false);
    return path;
}

// Later steps paint over earlier ones, so the border covers the shine's edge and the text lies on
// top; with no current context nothing is drawn.
void SUBadgeView::drawRect(const CGRect& rect)
{
    auto context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    drawRoundedRectWithContext(*context, rect);
    if (shine_)
        drawShineTWithContext(*context, rect);
    drawFrameWithContext(*context, rect);
    drawText(*context, rect);
}

void SUBadgeView::drawRoundedRectWithContext(CGContext& context, const CGRect& rect)
{
    context.saveGState();
    context.setFillColor(badgeColor_);
    context.addPath(shapePath(rect));
    context.fillPath();
    context.restoreGState();
}

void SUBadgeView::drawShineTWithContext(CGContext& context, const CGRect& rect)
{
    context.setFillColor(UIColor::whiteColor().colorWithAlphaComponent(kShineAlpha));
    // The ellipse starts at a fixed 2,2 rather than the rect's origin and is not clipped to the
    // shape: for a 40 by 20 rect it covers 2,2,36,10.
    context.fillEllipseInRect(CGRectMake(kShineInset, kShineInset, rect.size.width - 2 * kShineInset, rect.size.height / 2));
}

void SUBadgeView::drawShineWithContext(CGContext& context, const CGRect& rect)
{
    const CGFloat inset = CGRectGetMaxY(rect) * kInsetFraction;
    context.saveGState();
    context.addPath(shapePath(rect));
    context.clip();
    CGGradient gradient { { { 0, UIColor::colorWithRed(0.92, 0.92, 0.92, 0.6) }, { 0.4, UIColor::colorWithRed(0.82, 0.82, 0.82, 0.2) } } };
    // Clipped to the shape, the gradient runs from the top to the shape's lower inset edge;
    // restoring the state lifts the clip.
    context.drawLinearGradient(gradient, CGPointMake(0, 0), CGPointMake(0, CGRectGetMaxY(rect) - inset), 0);
    context.restoreGState();
}

void SUBadgeView::drawFrameWithContext(CGContext& context, const CGRect& rect)
{
    context.addPath(shapePath(rect));
    context.closePath();
    context.setStrokeColor(borderColor_);
    context.setLineWidth(borderSize_);
    context.strokePath();
}

void SUBadgeView::drawText(CGContext& context, const CGRect& rect)
{
    if (!text_ || text_->empty())
        return;
    const CGSize size = font_.sizeOfText(*text_, std::numeric_limits<CGFloat>::max(), 1);
    // Shorter text is centred vertically: a text 14 high in a rect 20 high gets top 3; taller text
    // starts at the rect's top.
    const CGFloat top = size.height < rect.size.height ? (rect.size.height - size.height) / 2 : rect.origin.y;
    // Full-size text fits when its width leaves the 4-point margin: in a rect 30 wide, a text 24
    // wide is drawn as it is.
    if (size.height <= rect.size.height && size.width <= rect.size.width - kTextMargin) {
        context.drawText(*text_, centredTextBox(rect, top, size), font_, textColor_);
        return;
    }
    // Counts UTF-16 units, so a single character made of two units still counts as short; the
    // smaller text's box width is still capped by centredTextBox.
    if (kovaline::utf16Length(*text_) <= kShortTextLength) {
        UIFont smaller = font_.fontWithSize(font_.pointSize() - kSmallerFontStep);
        CGSize smallerSize = smaller.sizeOfText(*text_, std::numeric_limits<CGFloat>::max(), 1);
        context.drawText(*text_, centredTextBox(rect, top + kSmallerTextDrop, smallerSize), smaller, textColor_);
        return;
    }
    CGSize overflowSize = font_.sizeOfText(kOverflowText, std::numeric_limits<CGFloat>::max(), 1);
    // Longer texts become the overflow text in the full font, raised by a quarter of the full
    // text's height.
    context.drawText(kOverflowText, centredTextBox(rect, top - size.height / 4, overflowSize), font_, textColor_);
}

std::optional<std::string> SUBadgeView::accessibilityLabel() const
{
    if (auto explicitLabel = UIView::accessibilityLabel())
        return explicitLabel;
    return text_;
}
