/*
 * Fills the view with a radial black gradient centred in its bounds, drawn only while a graphics
 * context is current.
 */
#include "shared_utils/ui/SUPopupBackgroundView.h"

#include "platform/uikit/UIGraphics.h"

#include <algorithm>

namespace {

constexpr double kOuterAlpha = 0.75;

}

void SUPopupBackgroundView::drawRect(const CGRect&)
{
    auto context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGGradient gradient { {
        { 0.0, UIColor::colorWithRed(0, 0, 0, 0) },
        { 1.0, UIColor::colorWithRed(0, 0, 0, kOuterAlpha) },
    } };
    CGSize size = bounds().size;
    CGPoint centre = CGPointMake(size.width / 2, size.height / 2);
    // Example: bounds of 320 by 480 give a radius of 320; points further from the centre than that
    // keep alpha 0.75 because of kCGGradientDrawsAfterEndLocation.
    float radius = static_cast<float>(std::min(size.width, size.height));
    context->drawRadialGradient(gradient, centre, 0, centre, radius, kCGGradientDrawsAfterEndLocation);
}
