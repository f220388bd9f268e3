/*
 * The bank gauge on GaugeView: it picks the normal or the low bank picture, scales its coin
 * constraints and icon height to its width, and animates the coin to an in or out y scaled by
 * lastDelta. When a move ends it tells the delegate on the main thread. outAnimation only marks
 * shouldAnimating_ while the image is not yet placed.
 */
#include "bank/ZAVBankView.h"

#include "platform/uikit/UIImage.h"
#include "shared_utils/foundation/SUObjectUtils.h"

namespace {

constexpr const char* kPicture = "icon_data_big";
constexpr const char* kLowPicture = "icon_data_big_l";

}

void ZAVBankView::onUiInit()
{
    orgHeighOfIcon_ = kIconHeight;
    kovaline::GaugeView::onUiInit();
}

void ZAVBankView::applyLook()
{
    outlets().imgBg.lock()->setImage(UIImage::imageNamed(isLow() ? kLowPicture : kPicture));
}

void ZAVBankView::onDelayedLayout()
{
    // The icon height follows the width ratio: at width 350 it becomes 25 × 2 = 50.
    if (auto icon = coinOutlets_.heigthOfIcon.lock())
        icon->setConstant(orgHeighOfIcon_ * (bounds().size.width / kDesignSize.width));
}

void ZAVBankView::scaleOwnConstraints(CGFloat delta)
{
    scale(coinOutlets_.topOfMoney.lock(), delta);
    scale(coinOutlets_.heightOfMoney.lock(), delta);
}

void ZAVBankView::startRealAnimation()
{
    moveCoinTo(inY());
}

void ZAVBankView::outAnimation()
{
    // The flag stays set when the image is not placed yet, leaving the out animation pending.
    shouldAnimating_ = true;
    if (!isImagePlaced())
        return;
    shouldAnimating_ = false;
    auto coin = outlets().imgMoney.lock();
    CGRect frame = coin->frame();
    frame.origin.y = inY();
    coin->setFrame(frame);
    // Deferred by callLater, so the fall starts from the in position set just above.
    callLater(0, static_cast<void (GaugeView::*)()>(&ZAVBankView::startRealOutAnimation));
}

void ZAVBankView::startRealOutAnimation()
{
    moveCoinTo(kOutY * lastDelta());
}

double ZAVBankView::usedDuration()
{
    // A duration of 0 or less is replaced by 2 seconds and stored.
    if (animationDuration_ <= 0)
        animationDuration_ = kDefaultDuration;
    return animationDuration_;
}

CGFloat ZAVBankView::inY() const
{
    return (isLow() ? kLowInY : kInY) * lastDelta();
}

void ZAVBankView::moveCoinTo(CGFloat y)
{
    auto coin = outlets().imgMoney.lock();
    if (!coin)
        return;
    CGRect frame = coin->frame();
    frame.origin.y = y;
    std::weak_ptr<ZAVBankView> weakSelf = sharedAs<ZAVBankView>();
    // The completion holds the view weakly, so a view released mid-move tells no delegate.
    UIView::animateWithDuration(usedDuration(), 0, UIViewAnimationOptionCurveEaseInOut, [coin, frame] { coin->setFrame(frame); },
        [weakSelf](bool) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            SUObjectUtils::objOnMainThread(self->delegate_.lock(), &ZAVBankViewDelegate::didFinishAnimation);
        });
}
