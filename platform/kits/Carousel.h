#pragma once

#include "platform/uikit/UIView.h"

#include <memory>
#include <optional>

namespace kovaline {

class Carousel;

// The carousel's tunable values that a delegate may override.
enum class CarouselOption { Wrap, VisibleItems, Count, Arc, Angle, Radius, Tilt, Spacing, FadeMin, FadeMax, FadeRange };

// Answers a carousel's questions; every call is optional.
class CarouselDelegate {
public:
    virtual ~CarouselDelegate() = default;
    // The value of the option; nullopt keeps the carousel's own value.
    virtual std::optional<CGFloat> carouselValueForOption(Carousel&, CarouselOption, CGFloat) { return std::nullopt; }
};

// A view that shows items side by side around its centre, placing each by a transform of its
// offset from the centre. Holds what item transforms ask of it: how many items it shows and
// how wide one is.
class Carousel : public UIView {
public:
    long numberOfVisibleItems() const { return numberOfVisibleItems_; }
    void setNumberOfVisibleItems(long count) { numberOfVisibleItems_ = count; }
    CGFloat itemWidth() const { return itemWidth_; }
    void setItemWidth(CGFloat width) { itemWidth_ = width; }

    std::weak_ptr<CarouselDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<CarouselDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    long numberOfVisibleItems_ = 0;
    CGFloat itemWidth_ = 0;
    std::weak_ptr<CarouselDelegate> delegate_;
};

}
