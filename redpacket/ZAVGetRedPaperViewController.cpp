#include "redpacket/ZAVGetRedPaperViewController.h"

#include "platform/uikit/UIImage.h"

std::shared_ptr<ZAVGetRedPaperViewController> ZAVGetRedPaperViewController::self()
{
    return std::static_pointer_cast<ZAVGetRedPaperViewController>(shared_from_this());
}

void ZAVGetRedPaperViewController::showAnimation(const CGRect& frame)
{
    storeFrames(frame);
    addPacket(smallPacketFrame(), kClosedImage, false);
    addBankView();
    after(kStartDelay, static_cast<void (PacketAnimation::*)()>(&ZAVGetRedPaperViewController::showPackageAnimation));
}

void ZAVGetRedPaperViewController::showPackageAnimation()
{
    auto packet = imgRP();
    auto popup = self();
    CGRect large = imgFrame();
    UIView::animateWithDuration(kStepDuration, 0, kMoveOptions, [packet, large] { packet->setFrame(large); },
        [popup](bool) { popup->showCoinAnimation(); });
}

void ZAVGetRedPaperViewController::showCoinAnimation()
{
    imgRP()->setImage(UIImage::imageNamed(kOpenImage));
    flyCoins(true, static_cast<void (PacketAnimation::*)()>(&ZAVGetRedPaperViewController::showBankAnimation));
}

void ZAVGetRedPaperViewController::showBankAnimation()
{
    playBank(&ZAVBankView::startAnimation);
}

void ZAVGetRedPaperViewController::didFinishAnimation()
{
    finish(delegate_, &ZAVGetRedPaperAnimationDelegate::didFinishGetRedPaperAnimation);
}
