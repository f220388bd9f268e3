/*
 * Builds the pieces the packet animations share: coin paths fanned around the packet, the packet
 * image and bank gauge views, coin flights and timed steps. storeFrames must run first, since the
 * packet frame, gauge frame, small-packet frame and coin area all read the stored frame.
 * addBankView must run before playBank can show the gauge. Steps are chained with `after`, each
 * waiting on a one-shot run loop timer.
 */
#include "redpacket/PacketAnimation.h"

#include "platform/foundation/NSTimer.h"
#include "platform/uikit/UIImage.h"
#include "shared_utils/ui/UIView+SUViewCategory.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace kovaline {
namespace {

// The coins fan out over the upper half circle in 21 equal steps, ends left out.
constexpr double kCoinStepDegrees = 180.0 / 21.0;

// The whole part of a third of the width, the span of the random reach; 0 for a width under 3
// points (or one that is no number), where a remainder by it would divide by zero.
uint32_t reachSpan(CGFloat width)
{
    // Written as a negated test so that NaN also fails, since every comparison with NaN is false.
    // Example: a width of 320 gives 106.67 and a span of 106, so the random reach adds 0 to 105
    // points.
    double third = width / 3;
    if (!(third >= 1))
        return 0;
    // Clamps before the cast, since converting a double beyond uint32_t's range is undefined.
    if (third >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(third);
}

CGRect coinFrame(CGPoint centre, float radius, float cosine, float sine, CGFloat size)
{
    // Screen y grows downward, so subtracting the sine places the upper half circle above the
    // centre.
    return CGRectMake(centre.x + radius * cosine, centre.y - radius * sine, size, size);
}

}

std::vector<PacketAnimation::CoinPath> PacketAnimation::coinPaths(const CGRect& packetFrame, CGSize area, CoinRandom& random)
{
    auto halfWidth = static_cast<float>(packetFrame.size.width / 2);
    auto halfHeight = static_cast<float>(packetFrame.size.height / 2);
    // The rim is half the distance from the packet's centre to its corner. For the 200 by 160
    // packet that is sqrt(100² + 80²) / 2 ≈ 64 points.
    float rim = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight) / 2;
    CGPoint centre = CGPointMake(area.width / 2, area.height / 2);
    uint32_t span = reachSpan(area.width);
    std::vector<CoinPath> paths;
    // Coins 1 to 20 at steps of 180/21 degrees run from about 8.6 to 171.4 degrees, so no coin
    // lies on a horizontal end.
    for (int coin = 1; coin <= kCoinCount; ++coin) {
        auto angle = static_cast<float>(coin * kCoinStepDegrees * std::numbers::pi / 180);
        float cosine = std::cos(angle);
        float sine = std::sin(angle);
        // For each coin the size is drawn before the reach, so a source giving a fixed sequence
        // yields fixed paths. Sizes run from 0 to 49 points.
        auto size = static_cast<CGFloat>(random.next() % kCoinSizeRange);
        // With a zero span no second number is drawn, so there is no remainder by zero.
        float reach = rim + (span == 0 ? 0 : static_cast<float>(random.next() % span));
        // The frame's origin, not its centre, sits on the circle; inner and outer frames share one
        // size.
        paths.push_back({ coinFrame(centre, rim, cosine, sine, size), coinFrame(centre, reach, cosine, sine, size) });
    }
    return paths;
}

void PacketAnimation::storeFrames(const CGRect& frame)
{
    pFrame_ = frame;
    // The packet is centred in the frame's own coordinates, ignoring its origin. Example: a 320 by
    // 568 frame puts the packet at (60, 204).
    imgFrame_ = CGRectMake((frame.size.width - kPacketSize.width) / 2, (frame.size.height - kPacketSize.height) / 2,
        kPacketSize.width, kPacketSize.height);
}

CGRect PacketAnimation::smallPacketFrame() const
{
    return CGRectMake(pFrame_.size.width, kSmallPacketY, kSmallPacketSize.width, kSmallPacketSize.height);
}

void PacketAnimation::addPacket(const CGRect& frame, const char* image, bool hidden)
{
    imgRP_ = UIView::create<UIImageView>(frame);
    imgRP_->setContentMode(UIViewContentMode::ScaleAspectFit);
    imgRP_->setImage(UIImage::imageNamed(image));
    imgRP_->setHidden(hidden);
    view()->addSubview(imgRP_);
}

void PacketAnimation::addBankView()
{
    // If the nib fails to load there is no gauge, and playBank then only hides the packet.
    bankView_ = SUViewCategory::initFromNib<ZAVBankView>();
    if (!bankView_)
        return;
    // The gauge spans the frame's width and is centred vertically. Example: a frame 568 points
    // high puts the 210-point gauge at y 179.
    bankView_->setFrame(CGRectMake(pFrame_.origin.x, (pFrame_.size.height - kBankHeight) / 2, pFrame_.size.width, kBankHeight));
    bankView_->setHidden(true);
    bankView_->setDelegate(std::static_pointer_cast<ZAVBankViewDelegate>(sharedAs<PacketAnimation>()));
    view()->addSubview(bankView_);
}

void PacketAnimation::playBank(void (ZAVBankView::*play)())
{
    if (imgRP_)
        imgRP_->setHidden(true);
    if (!bankView_)
        return;
    bankView_->setHidden(false);
    bankView_->setAnimationDuration(kGaugeDuration);
    ((*bankView_).*play)();
}

void PacketAnimation::flyCoins(bool outward, std::function<void()> next)
{
    auto area = view();
    // Paths use the large packet frame from storeFrames and the shared random source, so each call
    // draws fresh sizes and reaches.
    for (const auto& path : coinPaths(imgFrame_, pFrame_.size, *CoinRandom::shared())) {
        auto coin = UIView::create<UIImageView>(outward ? path.inner : path.outer);
        coin->setImage(UIImage::imageNamed(kCoinImage));
        area->addSubview(coin);
        CGRect end = outward ? path.outer : path.inner;
        // Each closure keeps its coin alive until the move ends, and the coin then removes itself
        // from the view.
        UIView::animateWithDuration(kStepDuration, 0, kMoveOptions, [coin, end] { coin->setFrame(end); },
            [coin](bool) { coin->removeFromSuperview(); });
    }
    // The next step is timed to follow the coin moves by kStepDuration, not triggered by their
    // completion.
    after(kStepDuration, std::move(next));
}

void PacketAnimation::after(double seconds, std::function<void()> step)
{
    // The step is moved into the timer's closure, which keeps everything it captures alive until
    // the timer fires once.
    NSTimer::scheduledTimerWithTimeInterval(seconds, false, [step = std::move(step)](NSTimer&) { step(); });
}

void PacketAnimation::dismissSelf()
{
    SUPopupViewController::dismissViewController(sharedAs<PacketAnimation>(), SUPopupViewController::AnimationType::Fade);
}

}
