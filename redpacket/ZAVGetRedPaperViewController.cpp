/*
 * Runs the opening animation as a chain of steps, each started by the previous one's completion. A
 * small closed packet and the gauge are placed first. After a delay the packet grows, opens and
 * throws coins, then the gauge plays, and finish ends the popup for the delegate.
 */
#include "redpacket/ZAVGetRedPaperViewController.h"

#include "platform/uikit/UIImage.h"

void ZAVGetRedPaperViewController::showAnimation(const CGRect& frame)
{
    storeFrames(frame);
    addPacket(smallPacketFrame(), kClosedImage, false);
    addBankView();
    // Capturing a shared pointer keeps the popup alive until the delayed step runs.
    after(kStartDelay, [popup = sharedAs<ZAVGetRedPaperViewController>()] { popup->showPackageAnimation(); });
}

void ZAVGetRedPaperViewController::showPackageAnimation()
{
    auto packet = imgRP();
    auto popup = sharedAs<ZAVGetRedPaperViewController>();
    CGRect large = imgFrame();
    // Grows the packet from its small frame to imgFrame, then moves on to the coins.
    UIView::animateWithDuration(kStepDuration, 0, kMoveOptions, [packet, large] { packet->setFrame(large); },
        [popup](bool) { popup->showCoinAnimation(); });
}

void ZAVGetRedPaperViewController::showCoinAnimation()
{
    imgRP()->setImage(UIImage::imageNamed(kOpenImage));
    flyCoins(true, [popup = sharedAs<ZAVGetRedPaperViewController>()] { popup->showBankAnimation(); });
}

void ZAVGetRedPaperViewController::showBankAnimation()
{
    playBank(&ZAVBankView::startAnimation);
}

void ZAVGetRedPaperViewController::didFinishAnimation()
{
    // The delegate is held weakly and is passed to finish as it stands.
    finish(delegate_, &ZAVGetRedPaperAnimationDelegate::didFinishGetRedPaperAnimation);
}
