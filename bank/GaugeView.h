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

    // Outlets of the nib.
    std::shared_ptr<NSLayoutConstraint> widthOfMain() const { return widthOfMain_.lock(); }
    void setWidthOfMain(const std::shared_ptr<NSLayoutConstraint>& constraint) { widthOfMain_ = constraint; }
    std::shared_ptr<NSLayoutConstraint> heightOfMain() const { return heightOfMain_.lock(); }
    void setHeightOfMain(const std::shared_ptr<NSLayoutConstraint>& constraint) { heightOfMain_ = constraint; }
    std::shared_ptr<NSLayoutConstraint> topOfMain() const { return topOfMain_.lock(); }
    void setTopOfMain(const std::shared_ptr<NSLayoutConstraint>& constraint) { topOfMain_ = constraint; }
    std::shared_ptr<UIImageView> imgBg() const { return imgBg_.lock(); }
    void setImgBg(const std::shared_ptr<UIImageView>& view) { imgBg_ = view; }
    std::shared_ptr<UIView> viewMoney() const { return viewMoney_.lock(); }
    void setViewMoney(const std::shared_ptr<UIView>& view) { viewMoney_ = view; }
    std::shared_ptr<UIImageView> imgMoney() const { return imgMoney_.lock(); }
    void setImgMoney(const std::shared_ptr<UIImageView>& view) { imgMoney_ = view; }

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
    std::weak_ptr<NSLayoutConstraint> widthOfMain_;
    std::weak_ptr<NSLayoutConstraint> heightOfMain_;
    std::weak_ptr<NSLayoutConstraint> topOfMain_;
    std::weak_ptr<UIImageView> imgBg_;
    std::weak_ptr<UIView> viewMoney_;
    std::weak_ptr<UIImageView> imgMoney_;
};

}
