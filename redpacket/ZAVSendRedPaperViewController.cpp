/*
 * Runs the sending animation, with the opening animation's steps in reverse order. The open packet
 * at full size and the gauge are placed, and after a delay the gauge lets a coin out. Its
 * completion makes the coins gather into the packet, which then closes and shrinks. Only after the
 * shrink does finish tell the delegate.
 */
#include "redpacket/ZAVSendRedPaperViewController.h"

#include "platform/uikit/UIImage.h"

void ZAVSendRedPaperViewController::showAnimation(const CGRect& frame)
{
    storeFrames(frame);
    addPacket(imgFrame(), kOpenImage, true);
    addBankView();
    after(kStartDelay, [popup = sharedAs<ZAVSendRedPaperViewController>()] { popup->showBankAnimation(); });
}

void ZAVSendRedPaperViewController::showBankAnimation()
{
    playBank(&ZAVBankView::outAnimation);
}

void ZAVSendRedPaperViewController::didFinishAnimation()
{
    // Here the gauge's completion continues the chain rather than ending it.
    showCoinAnimation();
}

void ZAVSendRedPaperViewController::showCoinAnimation()
{
    imgRP()->setHidden(false);
    // Once the coins fly, the packet shows and the gauge is hidden.
    if (auto bank = bankView())
        bank->setHidden(true);
    flyCoins(false, [popup = sharedAs<ZAVSendRedPaperViewController>()] { popup->showPackageAnimation(); });
}

void ZAVSendRedPaperViewController::showPackageAnimation()
{
    auto packet = imgRP();
    auto popup = sharedAs<ZAVSendRedPaperViewController>();
    packet->setImage(UIImage::imageNamed(kClosedImage));
    CGRect small = smallPacketFrame();
    // The delegate is told through finish only after the shrink animation completes.
    UIView::animateWithDuration(kStepDuration, 0, kMoveOptions, [packet, small] { packet->setFrame(small); },
        [popup](bool) { popup->finish(popup->delegate_, &ZAVSendRedPaperAnimationDelegate::didFinishSendRedPaperAnimation); });
}
