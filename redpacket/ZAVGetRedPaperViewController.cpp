#include "redpacket/ZAVGetRedPaperViewController.h"

#include "platform/uikit/UIImage.h"

void ZAVGetRedPaperViewController::showAnimation(const CGRect& frame)
{
    storeFrames(frame);
    addPacket(smallPacketFrame(), kClosedImage, false);
    addBankView();
    after(kStartDelay, [popup = selfAs<ZAVGetRedPaperViewController>()] { popup->showPackageAnimation(); });
}

void ZAVGetRedPaperViewController::showPackageAnimation()
{
    auto packet = imgRP();
    auto popup = selfAs<ZAVGetRedPaperViewController>();
    CGRect large = imgFrame();
    UIView::animateWithDuration(kStepDuration, 0, kMoveOptions, [packet, large] { packet->setFrame(large); },
        [popup](bool) { popup->showCoinAnimation(); });
}

void ZAVGetRedPaperViewController::showCoinAnimation()
{
    imgRP()->setImage(UIImage::imageNamed(kOpenImage));
    flyCoins(true, [popup = selfAs<ZAVGetRedPaperViewController>()] { popup->showBankAnimation(); });
}

void ZAVGetRedPaperViewController::showBankAnimation()
{
    playBank(&ZAVBankView::startAnimation);
}

void ZAVGetRedPaperViewController::didFinishAnimation()
{
    finish(delegate_, &ZAVGetRedPaperAnimationDelegate::didFinishGetRedPaperAnimation);
}
