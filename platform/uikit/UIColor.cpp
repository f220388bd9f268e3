/*
 * Builds colours from components or a pattern image, names a fixed set of grays and primaries, and
 * formats a colour as an rgba string.
 */
#include "platform/uikit/UIColor.h"

#include <cmath>
#include <fmt/format.h>

UIColor UIColor::colorWithRed(double red, double green, double blue, double alpha)
{
    UIColor color;
    color.red_ = red;
    color.green_ = green;
    color.blue_ = blue;
    color.alpha_ = alpha;
    return color;
}

UIColor UIColor::colorWithWhite(double white, double alpha)
{
    return colorWithRed(white, white, white, alpha);
}

UIColor UIColor::colorWithPatternImage(std::shared_ptr<UIImage> image)
{
    // A pattern colour also carries opaque black components.
    UIColor color = colorWithWhite(0, 1);
    color.patternImage_ = std::move(image);
    return color;
}

UIColor UIColor::clearColor() { return colorWithWhite(0, 0); }
UIColor UIColor::blackColor() { return colorWithWhite(0, 1); }
UIColor UIColor::whiteColor() { return colorWithWhite(1, 1); }
UIColor UIColor::grayColor() { return colorWithWhite(0.5, 1); }
UIColor UIColor::darkGrayColor() { return colorWithWhite(1.0 / 3, 1); }
UIColor UIColor::lightGrayColor() { return colorWithWhite(2.0 / 3, 1); }
UIColor UIColor::blueColor() { return colorWithRed(0, 0, 1, 1); }
UIColor UIColor::redColor() { return colorWithRed(1, 0, 0, 1); }

UIColor UIColor::colorWithAlphaComponent(double alpha) const
{
    UIColor color = *this;
    // The copy keeps the components and any pattern image; only alpha changes.
    color.alpha_ = alpha;
    return color;
}

std::string UIColor::description() const
{
    // Each component is scaled to 0 to 255 and rounded. Gray's 0.5 gives 127.5, which lround takes
    // to 128, so grayColor prints as rgba(128,128,128,1).
    auto byte = [](double component) { return static_cast<int>(std::lround(component * 255)); };
    return fmt::format("rgba({},{},{},{:g})", byte(red_), byte(green_), byte(blue_), alpha_);
}
