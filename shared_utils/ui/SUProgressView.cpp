/*
 * Draws a progress value between 0 and 1, either as a bar that fills in one of four directions or
 * as a pie. setDefault, which both init paths run, selects the rounded style with a 4-point
 * radius, left-to-right filling, zero progress and translucent white colours on a clear,
 * non-opaque background. Each setter ignores unchanged or out-of-range values and otherwise asks
 * for a redraw. drawRect paints the whole track in the background colour, then the filled part in
 * the progress colour.
 */
#include "shared_utils/ui/SUProgressView.h"

#include "platform/uikit/UIGraphics.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr int kPieStyle = 2;
constexpr int kRoundedStyle = 1;
constexpr float kRoundedRadius = 4;
// A value a little above 1, as float rounding can produce, is still accepted.
constexpr float kProgressTolerance = 1.00001f;

}

void SUProgressView::initWithFrame(const CGRect& frame)
{
    UIView::initWithFrame(frame);
    setDefault();
}

void SUProgressView::initWithCoder(const CGRect& frame)
{
    UIView::initWithCoder(frame);
    setDefault();
}

void SUProgressView::setDefault()
{
    style_ = kRoundedStyle;
    arcRadius_ = kRoundedRadius;
    progress_ = 0;
    direction_ = 0;
    progressBackgroundColor_ = UIColor::colorWithRed(1, 1, 1, 0.4);
    progressColor_ = UIColor::colorWithRed(1, 1, 1, 0.8);
    setBackgroundColor(UIColor::clearColor());
    setOpaque(false);
}

void SUProgressView::setProgress(float progress)
{
    // Values above the tolerance or below 0 are ignored, and the previous progress stays drawn.
    if (progress > kProgressTolerance || progress < 0 || progress == progress_)
        return;
    progress_ = progress;
    setNeedsDisplay();
}

void SUProgressView::setDirection(int direction)
{
    // From drawRect: 0 fills left to right, 1 right to left, 2 top down, 3 bottom up.
    if (direction < 0 || direction > 3 || direction == direction_)
        return;
    direction_ = direction;
    setNeedsDisplay();
}

void SUProgressView::setStyle(int style)
{
    if (style == style_ || style_ > kRoundedStyle)
        return;
    style_ = style;
    // The rounded style gets a 4-point radius; any other style gets 0, which gives square corners.
    arcRadius_ = style == kRoundedStyle ? kRoundedRadius : 0;
    setNeedsDisplay();
}

void SUProgressView::setProgressColor(const UIColor& color)
{
    if (color == progressColor_)
        return;
    progressColor_ = color;
    setNeedsDisplay();
}

void SUProgressView::setProgressBackgroundColor(const UIColor& color)
{
    if (color == progressBackgroundColor_)
        return;
    progressBackgroundColor_ = color;
    setNeedsDisplay();
}

void SUProgressView::drawRect(const CGRect& rect)
{
    CGFloat w = rect.size.width;
    CGFloat h = rect.size.height;
    if (style_ == kPieStyle) {
        drawCircleFromDegrees(0, 360, rect, progressBackgroundColor_);
        // The slice starts at -90 degrees and spans progress times 360, e.g. 0.25 runs from -90 to
        // 0 degrees.
        drawCircleFromDegrees(-90, progress_ * 360 - 90, rect, progressColor_);
        return;
    }
    drawArcByRect(CGRectMake(0, 0, w, h), arcRadius_, progressBackgroundColor_);
    CGRect filled;
    switch (direction_) {
    case 1:
        // Horizontal fills are inset 1 point at top and bottom; example: width 210 and progress
        // 0.4 in direction 1 give x = 126 and width 84.
        filled = CGRectMake(w * (1 - progress_), 1, w * progress_, h - 2);
        break;
    case 2:
        filled = CGRectMake(0, 0, w, h * progress_);
        break;
    case 3:
        filled = CGRectMake(0, h * (1 - progress_), w, h * progress_);
        break;
    default:
        filled = CGRectMake(0, 1, w * progress_, h - 2);
        break;
    }
    drawArcByRect(filled, arcRadius_, progressColor_);
}

void SUProgressView::drawArcByRect(const CGRect& rect, CGFloat radius, const UIColor& fillColor)
{
    auto context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    auto minX = static_cast<float>(rect.origin.x);
    auto minY = static_cast<float>(rect.origin.y);
    auto maxX = static_cast<float>(rect.origin.x + std::max(rect.size.width, rect.size.height));
    auto maxY = static_cast<float>(rect.origin.y + rect.size.height);
    // The path starts at the left middle point, and each addArcToPoint rounds one corner with the
    // radius; a radius of 0 leaves sharp corners.
    float midX = (minX + maxX) / 2;
    float midY = (minY + maxY) / 2;
    // Saving and restoring the state keeps this fill colour from reaching later drawing.
    context->saveGState();
    context->setFillColor(fillColor);
    context->setStrokeColor(UIColor::clearColor());
    context->moveToPoint(CGPointMake(minX, midY));
    context->addArcToPoint(CGPointMake(minX, minY), CGPointMake(midX, minY), radius);
    context->addArcToPoint(CGPointMake(maxX, minY), CGPointMake(maxX, midY), radius);
    context->addArcToPoint(CGPointMake(maxX, maxY), CGPointMake(midX, maxY), radius);
    context->addArcToPoint(CGPointMake(minX, maxY), CGPointMake(minX, midY), radius);
    context->closePath();
    context->fillPath();
    context->restoreGState();
}

void SUProgressView::drawCircleFromDegrees(float startDegrees, float endDegrees, const CGRect& rect, const UIColor& fillColor)
{
    auto context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGPoint centre = CGPointMake(rect.size.width / 2, rect.size.height / 2);
    // Half the shorter side less 1 point keeps the circle inside the bounds, e.g. 40 by 40 gives a
    // radius of 19.
    CGFloat radius = (std::min(rect.size.width, rect.size.height) - 2) / 2;
    context->setFillColor(fillColor);
    // Starting at the centre makes the filled arc a closed wedge rather than a segment.
    context->moveToPoint(centre);
    context->addArc(centre, radius, radiansFromDegress(startDegrees), radiansFromDegress(endDegrees), false);
    context->fillPath();
}

float SUProgressView::radiansFromDegress(float degrees)
{
    // E.g. 180 degrees gives pi.
    return static_cast<float>(degrees * std::numbers::pi / 180);
}
