#pragma once

#include "redpacket/PacketAnimation.h"
#include "redpacket/ZAVGetRedPaperAnimationDelegate.h"

#include <memory>

// The packet-opening animation, played after a grab: a closed packet flies in and grows, opens
// with a burst of coins, and the data-bank gauge takes a coin in. Made from its nib; the caller
// sizes its view, presents it as a popup with a fade and starts it:
//
//   auto opening = SUViewControllerCategory::loadViewControllerFromNib<ZAVGetRedPaperViewController>();
//   opening->view()->setFrame(tabs->view()->bounds());
//   opening->setDelegate(owner);
//   SUPopupViewController::presentPopupViewController(tabs, opening, AnimationType::Fade);
//   opening->showAnimation(tabs->view()->bounds());
class ZAVGetRedPaperViewController : public kovaline::PacketAnimation {
public:
    void showAnimation(const CGRect& frame) override;
    void showPackageAnimation();
    void showCoinAnimation();
    void showBankAnimation();
    // The gauge's coin is in: the popup closes and tells its delegate.
    void didFinishAnimation() override;

    std::shared_ptr<ZAVGetRedPaperAnimationDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ZAVGetRedPaperAnimationDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    std::shared_ptr<ZAVGetRedPaperViewController> self();

    std::weak_ptr<ZAVGetRedPaperAnimationDelegate> delegate_;
};
