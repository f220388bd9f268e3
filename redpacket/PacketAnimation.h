#pragma once

#include "bank/ZAVBankView.h"
#include "bank/ZAVBankViewDelegate.h"
#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UIImageView.h"
#include "redpacket/CoinRandom.h"
#include "shared_utils/foundation/SUObjectUtils.h"
#include "shared_utils/ui/SUBaseViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace kovaline {

// What the packet-opening and packet-sending animations share: a full-screen popup made from a
// nib, with the packet image, the data-bank gauge and twenty coins fanned over the upper half of
// a circle around the packet, moved on the run loop's timers and view animations. The popup
// removes itself when its sequence ends and then tells its delegate on a later turn of the loop.
class PacketAnimation : public SUBaseViewController, public ZAVBankViewDelegate {
public:
    static constexpr CGSize kPacketSize { 200, 160 };
    // The small packet just right of the visible area: x is the width of the frame shown.
    static constexpr CGFloat kSmallPacketY = 80;
    static constexpr CGSize kSmallPacketSize { 20, 16 };
    static constexpr CGFloat kBankHeight = 210;
    static constexpr double kStartDelay = 0.5;
    static constexpr double kStepDuration = 1.0;
    static constexpr double kGaugeDuration = 1.5;
    static constexpr int kCoinCount = 20;
    static constexpr uint32_t kCoinSizeRange = 50;
    static constexpr unsigned kMoveOptions = UIViewAnimationOptionTransitionCurlDown;
    static constexpr const char* kClosedImage = "icon_packet_close";
    static constexpr const char* kOpenImage = "icon_packet_open";
    static constexpr const char* kCoinImage = "gold_coin";

    // One coin's way between the packet's rim (inner) and its reach (outer).
    struct CoinPath {
        CGRect inner;
        CGRect outer;
    };
    // The twenty coin paths around the packet frame in an area of the size, drawing each coin's
    // size and then its reach from the source. The reach goes beyond the rim by less than a
    // third of the area's width; an area narrower than 3 points keeps the coins on the rim.
    static std::vector<CoinPath> coinPaths(const CGRect& packetFrame, CGSize area, CoinRandom& random);

    // Starts the whole sequence in the frame (the presenter's view bounds).
    virtual void showAnimation(const CGRect& frame) = 0;

    const CGRect& imgFrame() const { return imgFrame_; }
    const std::shared_ptr<ZAVBankView>& bankView() const { return bankView_; }
    const std::shared_ptr<UIImageView>& imgRP() const { return imgRP_; }

protected:
    // Stores the frame and the packet's large frame centred in its size.
    void storeFrames(const CGRect& frame);
    CGRect smallPacketFrame() const;
    // A new packet image in the frame, added to the view.
    void addPacket(const CGRect& frame, const char* image, bool hidden);
    // The gauge from its nib across the middle of the frame, hidden, telling this popup.
    void addBankView();
    // Hides the packet, shows the gauge and plays its coin with the gauge's operation.
    void playBank(void (ZAVBankView::*play)());
    // Twenty coins, each moved from one end of its path to the other and removed; then `next`
    // after a second.
    void flyCoins(bool outward, std::function<void()> next);
    // Runs the step after the delay on the run loop's timer; a step that holds the popup keeps
    // it until then.
    static void after(double seconds, std::function<void()> step);
    // Removes the popup with a fade, then queues the delegate's call on the main thread.
    template <class Delegate>
    void finish(const std::weak_ptr<Delegate>& delegate, void (Delegate::*call)())
    {
        dismissSelf();
        SUObjectUtils::objOnMainThread(delegate.lock(), call);
    }

private:
    void dismissSelf();

    CGRect pFrame_ = CGRectZero;
    CGRect imgFrame_ = CGRectZero;
    std::shared_ptr<ZAVBankView> bankView_;
    std::shared_ptr<UIImageView> imgRP_;
};

}
