/*
 * Shared behaviour of the home gauges. The low flag is stored and its look is applied once the
 * outlets exist. Each layout pass schedules delaySetUis 0.1 s later, which rescales the
 * constraints by the width ratio to the last size. An animation request is held in
 * shouldAnimating_ until the moving image has a frame.
 */
#include "bank/GaugeView.h"

#include "platform/foundation/NSTimer.h"

namespace kovaline {

void GaugeView::setIsLow(bool isLow)
{
    isLow_ = isLow;
    // Before the outlets are set no look is applied; onUiInit calls this again with the stored
    // flag.
    if (outlets_.imgBg.lock())
        applyLook();
}

void GaugeView::onUiInit()
{
    lastSize_ = designSize();
    lastDelta_ = 1.0;
    setIsLow(isLow_);
}

void GaugeView::onUiLayout()
{
    callLater(kLayoutDelay, &GaugeView::delaySetUis);
}

void GaugeView::delaySetUis()
{
    onDelayedLayout();
    CGSize size = frame().size;
    if (size != lastSize_ && lastSize_.width > 0) {
        // The ratio is to the previous size, so repeated multiplication composes: 300 to 375 wide
        // gives 1.25, and back to 300 gives 0.8.
        lastDelta_ = size.width / lastSize_.width;
        scale(outlets_.widthOfMain.lock(), lastDelta_);
        scale(outlets_.heightOfMain.lock(), lastDelta_);
        scale(outlets_.topOfMain.lock(), lastDelta_);
        scaleOwnConstraints(lastDelta_);
        if (auto area = outlets_.viewMoney.lock())
            area->layer()->setCornerRadius(area->layer()->cornerRadius() * lastDelta_);
        lastSize_ = size;
    }
    // Only the first delayed layout starts an animation that startAnimation left pending.
    if (isViewLoaded_)
        return;
    isViewLoaded_ = true;
    if (shouldAnimating_)
        startAnimation();
}

void GaugeView::startAnimation()
{
    shouldAnimating_ = true;
    if (!isImagePlaced())
        return;
    shouldAnimating_ = false;
    callLater(animationStartDelay(), &GaugeView::startRealAnimation);
}

bool GaugeView::isImagePlaced() const
{
    auto image = outlets_.imgMoney.lock();
    return image && image->frame() != CGRectZero;
}

void GaugeView::callLater(double delay, void (GaugeView::*member)())
{
    std::weak_ptr<GaugeView> weakSelf = sharedAs<GaugeView>();
    NSTimer::scheduledTimerWithTimeInterval(delay, false, [weakSelf, member](NSTimer&) {
        if (auto self = weakSelf.lock())
            ((*self).*member)();
    });
}

void GaugeView::scale(const std::shared_ptr<NSLayoutConstraint>& constraint, CGFloat factor)
{
    if (constraint)
        constraint->setConstant(constraint->constant() * factor);
}

}
