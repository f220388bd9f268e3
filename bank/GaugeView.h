#pragma once

#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIImageView.h"
#include "shared_utils/ui/SUBaseView.h"

#include <memory>

namespace kovaline {

// What the two home gauges share: a picture with a normal and a low look, an area with rounded
// corners in which an image moves, layout constraints designed for one size and rescaled to the
// size the gauge is given (0.1 s after each layout pass), and an in-animation that waits for the
// first of those delayed layouts when it is asked for before the image has a frame.
class GaugeView : public SUBaseView {
public:
    bool isLow() const { return isLow_; }
    // Stores the flag and shows the matching look.
    void setIsLow(bool isLow);

    void onUiInit() override;
    void onUiLayout() override;
    void delaySetUis();
    // Plays the image into place, at once when it has a frame, else after the first delayed layout.
    void startAnimation();
    virtual void startRealAnimation() = 0;

    // The scale of the size given to the size designed, 1.0 until the gauge is resized.
    CGFloat lastDelta() const { return lastDelta_; }
    CGSize lastSize() const { return lastSize_; }

    // Outlets of the nib that both gauges have.
    struct Outlets {
        std::weak_ptr<NSLayoutConstraint> widthOfMain;
        std::weak_ptr<NSLayoutConstraint> heightOfMain;
        std::weak_ptr<NSLayoutConstraint> topOfMain;
        std::weak_ptr<UIImageView> imgBg;
        std::weak_ptr<UIView> viewMoney;
        std::weak_ptr<UIImageView> imgMoney;
    };
    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

protected:
    static constexpr double kLayoutDelay = 0.1;

    virtual CGSize designSize() const = 0;
    // Seconds from startAnimation to the animation.
    virtual double animationStartDelay() const = 0;
    virtual void applyLook() = 0;
    // Run on every delayed layout, before any rescaling.
    virtual void onDelayedLayout() { }
    // Multiplies the gauge's own constraints, beyond the picture's, by the scale.
    virtual void scaleOwnConstraints(CGFloat delta) = 0;

    // The moving image is connected and has a frame.
    bool isImagePlaced() const;
    // Calls the member on this gauge after the delay, on the run loop, while the gauge lives.
    void callLater(double delay, void (GaugeView::*member)());
    static void scale(const std::shared_ptr<NSLayoutConstraint>& constraint, CGFloat factor);

    bool shouldAnimating_ = false;

private:
    bool isLow_ = false;
    bool isViewLoaded_ = false;
    CGSize lastSize_;
    CGFloat lastDelta_ = 1.0;
    Outlets outlets_;
};

}
