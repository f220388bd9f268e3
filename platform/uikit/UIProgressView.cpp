/*
 * Stores a progress clamped to 0 to 1 and two colours; each change marks the view for redraw.
 * Drawing fills the whole rect with the track colour, then the left share with the progress
 * colour.
 */
#include "platform/uikit/UIProgressView.h"

#include "platform/uikit/UIGraphics.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

void UIProgressView::setProgress(float progress, bool)
{
    // NaN is checked first because clamping NaN would return NaN, since every comparison with it
    // is false.
    progress_ = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    setNeedsDisplay();
}

void UIProgressView::setProgressTintColor(const UIColor& color)
{
    progressTintColor_ = color;
    setNeedsDisplay();
}

void UIProgressView::setTrackTintColor(const UIColor& color)
{
    trackTintColor_ = color;
    setNeedsDisplay();
}

void UIProgressView::drawRect(const CGRect& rect)
{
    auto context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    context->setFillColor(trackTintColor_);
    context->fillRect(rect);
    context->setFillColor(progressTintColor_);
    // Width 200 at progress 0.25 fills 50 points.
    context->fillRect(CGRectMake(rect.origin.x, rect.origin.y, rect.size.width * progress_, rect.size.height));
}

UIView::ScreenText UIProgressView::screenText() const
{
    // lround rounds halves away from zero: 0.125 gives 12.5, shown as 13.
    return { fmt::format("progress {}%", std::lround(progress_ * 100)), false };
}
