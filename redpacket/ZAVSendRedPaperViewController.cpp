#include "redpacket/ZAVSendRedPaperViewController.h"

#include "platform/uikit/UIImage.h"

std::shared_ptr<ZAVSendRedPaperViewController> ZAVSendRedPaperViewController::self()
{
    return std::static_pointer_cast<ZAVSendRedPaperViewController>(shared_from_this());
}

void ZAVSendRedPaperViewController::showAnimation(const CGRect& frame)
{
    storeFrames(frame);
    addPacket(imgFrame(), kOpenImage, true);
    addBankView();
    after(kStartDelay, static_cast<void (PacketAnimation::*)()>(&ZAVSendRedPaperViewController::showBankAnimation));
}

void ZAVSendRedPaperViewController::showBankAnimation()
{
    playBank(&ZAVBankView::outAnimation);
}

void ZAVSendRedPaperViewController::didFinishAnimation()
{
    showCoinAnimation();
}

void ZAVSendRedPaperViewController::showCoinAnimation()
{
    imgRP()->setHidden(false);
    if (auto bank = bankView())
        bank->setHidden(true);
    flyCoins(false, static_cast<void (PacketAnimation::*)()>(&ZAVSendRedPaperViewController::showPackageAnimation));
}

void ZAVSendRedPaperViewController::showPackageAnimation()
{
    auto packet = imgRP();
    auto popup = self();
    packet->setImage(UIImage::imageNamed(kClosedImage));
    CGRect small = smallPacketFrame();
    UIView::animateWithDuration(kStepDuration, 0, kMoveOptions, [packet, small] { packet->setFrame(small); },
        [popup](bool) { popup->finish(popup->delegate_, &ZAVSendRedPaperAnimationDelegate::didFinishSendRedPaperAnimation); });
}
