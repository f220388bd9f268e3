#pragma once

#include <memory>
#include <string>

class UIImage;

// A colour as RGBA components from 0 to 1, or a pattern that tiles an image.
class UIColor {
public:
    static UIColor colorWithRed(double red, double green, double blue, double alpha);
    static UIColor colorWithWhite(double white, double alpha);
    static UIColor colorWithPatternImage(std::shared_ptr<UIImage> image);
    static UIColor clearColor();
    static UIColor blackColor();
    static UIColor whiteColor();
    static UIColor grayColor();
    static UIColor darkGrayColor();
    static UIColor lightGrayColor();
    static UIColor blueColor();
    static UIColor redColor();

    UIColor colorWithAlphaComponent(double alpha) const;

    double red() const { return red_; }
    double green() const { return green_; }
    double blue() const { return blue_; }
    double alpha() const { return alpha_; }
    const std::shared_ptr<UIImage>& patternImage() const { return patternImage_; }

    // "rgba(r,g,b,a)" with components 0 to 255 and alpha 0 to 1, for screen descriptions.
    std::string description() const;

    bool operator==(const UIColor&) const = default;

private:
    double red_ = 0;
    double green_ = 0;
    double blue_ = 0;
    double alpha_ = 0;
    std::shared_ptr<UIImage> patternImage_;
};
