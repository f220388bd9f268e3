/*
 * Turns an item's offset from the centre item, in item widths, into its 3D transform on top of the
 * base transform the carousel passes in: a point on a circle, or a place and scale in a shrinking
 * row.
 */
#include "shared_utils/ui/CarouselHelper.h"

#include <cmath>
#include <numbers>

namespace {

// Defaults of the shorter linerScaleCarousel; a spacing of 1.025 leaves a gap of 0.025 item
// widths.
constexpr double kDefaultCenterScale = 4.0;
constexpr double kDefaultXFactor = 1.5;
constexpr double kDefaultSpacing = 1.025;

}

CATransform3D CarouselHelper::circleCarousel(kovaline::Carousel& carousel, CGFloat offset, const CATransform3D& baseTransform)
{
    const double count = static_cast<double>(carousel.numberOfVisibleItems());
    // With no visible items the radius and angle below would divide by zero, so the base transform
    // is returned as is.
    if (count <= 0)
        return baseTransform;
    // The circle's circumference is `count` item widths; offset 0 sits at angle π/2, and each
    // whole offset turns a count-th of the circle.
    const double radius = count * carousel.itemWidth() / (2 * std::numbers::pi);
    const double angle = (2 * std::numbers::pi / count) * offset + std::numbers::pi / 2;
    return CATransform3DTranslate(baseTransform, radius - radius * std::cos(angle), radius * std::sin(angle), 0);
}

CATransform3D CarouselHelper::linerScaleCarousel(kovaline::Carousel& carousel, CGFloat offset, const CATransform3D& baseTransform)
{
    return linerScaleCarousel(carousel, offset, baseTransform, kDefaultCenterScale, kDefaultXFactor, kDefaultSpacing, false);
}

CATransform3D CarouselHelper::linerScaleCarousel(kovaline::Carousel& carousel, CGFloat offset, const CATransform3D& baseTransform,
    double centerScale, double xFactor, double spacing, bool scaleGap)
{
    if (auto delegate = carousel.delegate().lock()) {
        if (auto value = delegate->carouselValueForOption(carousel, kovaline::CarouselOption::Spacing, spacing))
            spacing = *value;
    }
    const double gap = scaleGap ? 0 : spacing - 1;
    float x = std::fabs(static_cast<float>(offset));
    double position = 0;
    // Walks from the item towards the centre, adding each scaled width and a gap, only part of one
    // for the fractional step; offset 1 with the defaults gives 0.555 + 0.025 + 1 = 1.580.
    while (x >= 0) {
        position += scaleForX(x, xFactor, centerScale) + (x >= 1 ? gap : gap * x);
        x = x - 1.0f;
    }
    const double end = x;
    const double nearest = end > -0.5 ? 0 : 1;
    // Takes off half of the item's own width and half of the centre's, so offset 0 lands at 0 and
    // offset 1 at about 0.80 item widths.
    position = position - scaleForX(offset, xFactor, centerScale) / 2 + (end + 0.5) * scaleForX(end + nearest, xFactor, centerScale);
    if (offset < 0)
        position = -position;
    if (scaleGap)
        position *= spacing;
    const double scale = scaleForX(offset, xFactor, centerScale);
    CATransform3D moved = CATransform3DTranslate(baseTransform, position * carousel.itemWidth(), 0, 0);
    return CATransform3DScale(moved, scale, scale, 1);
}

double CarouselHelper::scaleForX(double x, double xFactor, double centerScale)
{
    const float falloff = 1.0f / std::sqrt(static_cast<float>(std::pow(x, 4) * std::pow(xFactor, 4) + 1));
    return ((centerScale - 1) * falloff + 1) / centerScale;
}
