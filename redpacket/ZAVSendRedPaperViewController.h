#pragma once

#include "redpacket/PacketAnimation.h"
#include "redpacket/ZAVSendRedPaperAnimationDelegate.h"

#include <memory>

// The packet-sending animation, the opening one in reverse: the data-bank gauge lets a coin
// out, coins gather into the open packet, and the closed packet shrinks away to the right.
// Made from its nib and started as the opening animation is.
class ZAVSendRedPaperViewController : public kovaline::PacketAnimation {
public:
    void showAnimation(const CGRect& frame) override;
    void showPackageAnimation();
    void showCoinAnimation();
    void showBankAnimation();
    // The gauge's coin is out: the coins gather.
    void didFinishAnimation() override;

    std::shared_ptr<ZAVSendRedPaperAnimationDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ZAVSendRedPaperAnimationDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    std::shared_ptr<ZAVSendRedPaperViewController> self();

    std::weak_ptr<ZAVSendRedPaperAnimationDelegate> delegate_;
};
