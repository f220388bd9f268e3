#pragma once

#include "platform/kits/Carousel.h"
#include "platform/uikit/CATransform3D.h"

// Item transforms for a carousel: items on a circle, or in a row that shrinks with the
// distance from the centre. A carousel's delegate returns one of them for each item offset.
class CarouselHelper {
public:
    // Items evenly on a circle through the centre item, one visible item per arc step.
    static CATransform3D circleCarousel(kovaline::Carousel& carousel, CGFloat offset, const CATransform3D& baseTransform);
    // The row with centre scale 4, x factor 1.5, spacing 1.025 and gaps between items.
    static CATransform3D linerScaleCarousel(kovaline::Carousel& carousel, CGFloat offset, const CATransform3D& baseTransform);
    // Items side by side, each scaled by scaleForX of its offset and placed after the scaled
    // widths of the items between it and the centre. The delegate's spacing option overrides
    // `spacing`; with `scaleGap` the spacing scales the positions instead of adding gaps.
    static CATransform3D linerScaleCarousel(kovaline::Carousel& carousel, CGFloat offset, const CATransform3D& baseTransform,
        double centerScale, double xFactor, double spacing, bool scaleGap);
    // ((c − 1) / √(x⁴f⁴ + 1) + 1) / c: 1 at the centre, falling towards 1 / c far out.
    static double scaleForX(double x, double xFactor, double centerScale);
};
