#pragma once

#include "platform/uikit/CAKeyframeAnimation.h"
#include "platform/uikit/CGContext.h"
#include "platform/uikit/CGPath.h"
#include "platform/uikit/UIColor.h"
#include "platform/foundation/NSObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

// The layer behind every view: the styling a real platform draws (corners, border, shadow,
// rasterisation), the view's background colour and what the view drew at its last display.
class CALayer : public NSObject {
public:
    CGFloat cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(CGFloat radius) { cornerRadius_ = radius; }
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks) { masksToBounds_ = masks; }
    CGFloat borderWidth() const { return borderWidth_; }
    void setBorderWidth(CGFloat width) { borderWidth_ = width; }
    const std::optional<UIColor>& borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<UIColor> color) { borderColor_ = std::move(color); }
    const std::optional<UIColor>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<UIColor> color) { backgroundColor_ = std::move(color); }

    const std::optional<CGPath>& shadowPath() const { return shadowPath_; }
    void setShadowPath(std::optional<CGPath> path) { shadowPath_ = std::move(path); }
    CGSize shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(CGSize offset) { shadowOffset_ = offset; }
    CGFloat shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(CGFloat radius) { shadowRadius_ = radius; }
    float shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(float opacity) { shadowOpacity_ = opacity; }
    const UIColor& shadowColor() const { return shadowColor_; }
    void setShadowColor(const UIColor& color) { shadowColor_ = color; }

    bool shouldRasterize() const { return shouldRasterize_; }
    void setShouldRasterize(bool rasterize) { shouldRasterize_ = rasterize; }
    CGFloat rasterizationScale() const { return rasterizationScale_; }
    void setRasterizationScale(CGFloat scale) { rasterizationScale_ = scale; }

    // The view's drawing (its drawRect) at the last display pass; nil before the first.
    const std::shared_ptr<const CGContext>& contents() const { return contents_; }
    void setContents(std::shared_ptr<const CGContext> contents) { contents_ = std::move(contents); }

    // Ends the running animations of the layer's view (their completions run with finished NO)
    // and removes the layer's own animations.
    void removeAllAnimations();

    // Runs the animation under the key, replacing one under the same key; it is removed at its
    // end, and its delegate told.
    void addAnimation(const std::shared_ptr<CAKeyframeAnimation>& animation, const std::string& key);
    std::shared_ptr<CAKeyframeAnimation> animationForKey(const std::string& key) const;
    void removeAnimationForKey(const std::string& key);

private:
    CGFloat cornerRadius_ = 0;
    bool masksToBounds_ = false;
    CGFloat borderWidth_ = 0;
    std::optional<UIColor> borderColor_ = UIColor::blackColor();
    std::optional<UIColor> backgroundColor_;
    std::optional<CGPath> shadowPath_;
    CGSize shadowOffset_ { 0, -3 };
    CGFloat shadowRadius_ = 3;
    float shadowOpacity_ = 0;
    UIColor shadowColor_ = UIColor::blackColor();
    bool shouldRasterize_ = false;
    CGFloat rasterizationScale_ = 1;
    struct RunningAnimation {
        std::shared_ptr<CAKeyframeAnimation> animation;
        std::uint64_t end = 0;
    };
    std::map<std::string, RunningAnimation> animations_;
    std::shared_ptr<const CGContext> contents_;
};
