/*
 * Plays the red-packet opening and sending animations on a test window under virtual time and
 * checks the coin paths they fly along. The fixture installs the composition root and seeds the
 * shared coin source. Its play helper then loads an animation controller from its nib, sizes it to
 * the root's bounds, gives it a shared delegate that counts finishes, presents it as a fading
 * popup and starts it. Helpers find the coin images among the animation's subviews and look for
 * the controller among the root's popups. The coinPaths tests call the static generator directly;
 * the flow tests advance time in steps and check state between them.
 */
#include "redpacket/PacketAnimation.h"

#include "redpacket/ZAVGetRedPaperViewController.h"
#include "redpacket/ZAVSendRedPaperViewController.h"
#include "resources/CompositionRoot.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"
#include "shared_utils/ui/UIViewController+SUViewControllerCategory.h"
#include "tests/support/WindowTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kovaline {
namespace {

// The packet rect handed to coinPaths. Its vertical centre is 160 + 160 / 2 = 240, the y the tests
// measure every coin from.
constexpr CGRect kPacketFrame { { 60, 160 }, { 200, 160 } };

// Counts each finish callback separately, so a test can see that its own end was told exactly once
// and the other end never.
struct Told : ZAVGetRedPaperAnimationDelegate, ZAVSendRedPaperAnimationDelegate {
    void didFinishGetRedPaperAnimation() override { ++opened; }
    void didFinishSendRedPaperAnimation() override { ++sent; }
    int opened = 0;
    int sent = 0;
};

// The animations played as their callers play them: made from their nibs, presented with a
// fade over the window's root controller and started with its bounds.
class PacketAnimationTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // install returns a list of problems, and an empty list is required before anything runs.
        ASSERT_EQ(CompositionRoot::install(), std::vector<std::string> {});
        // A fixed seed keeps the coin draws, and so the frames checked below, the same on every
        // run.
        CoinRandom::shared()->seed(7);
    }

    template <class Animation>
    std::shared_ptr<Animation> play()
    {
        auto animation = SUViewControllerCategory::loadViewControllerFromNib<Animation>();
        auto root = window->rootViewController();
        CGRect bounds = root->view()->bounds();
        // The frame is set before presenting so the popup shows at full size from its first frame.
        animation->view()->setFrame(bounds);
        // told_ is held by the fixture for the whole test, so the delegate outlives the animation
        // that reports to it.
        animation->setDelegate(told_);
        SUPopupViewController::presentPopupViewController(root, animation, SUPopupViewController::AnimationType::Fade);
        // Started after presenting, with the same root bounds that sized the view.
        animation->showAnimation(bounds);
        return animation;
    }

    // The coins on the animation's view, by their frames.
    static std::vector<CGRect> coins(PacketAnimation& animation)
    {
        std::vector<CGRect> frames;
        // Only image views whose image is named kCoinImage count, so the packet image and the bank
        // view are never mistaken for coins.
        for (const auto& view : animation.view()->subviews()) {
            auto image = std::dynamic_pointer_cast<UIImageView>(view);
            if (image && image->image() && image->image()->name() == PacketAnimation::kCoinImage)
                frames.push_back(image->frame());
        }
        return frames;
    }

    // Matches by identity against the root's current popups, so a dismissed animation reads as not
    // shown even while the test still holds it.
    bool isShown(const UIViewController& animation) const
    {
        auto shown = SUPopupViewController::popupViewControllers(*window->rootViewController());
        return std::any_of(shown.begin(), shown.end(), [&](const auto& popup) { return popup.get() == &animation; });
    }

    std::shared_ptr<Told> told_ = std::make_shared<Told>();
};

TEST_F(PacketAnimationTest, TheCoinsReachBeyondTheRimByLessThanAThirdOfTheWidth)
{
    // longestReach bounds how far past its rim a coin may end. For width 320 it is 106, just under
    // 320 / 3 ≈ 106.7; for width 3 it is 3 / 3 = 1.
    struct Case {
        CGFloat width;
        double longestReach;
    } cases[] = {
        { 320, 106 },
        { 3, 1 },
        // Narrower than 3 points: no remainder by zero, the coins stay on the rim.
        { 2.9, 0 },
        { 0, 0 },
        { -30, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        auto paths = PacketAnimation::coinPaths(kPacketFrame, CGSizeMake(c.width, 480), *CoinRandom::shared());
        // Twenty paths come back for every width, including zero and negative ones.
        ASSERT_EQ(paths.size(), 20u);
        for (const auto& path : paths) {
            EXPECT_EQ(path.inner.size, path.outer.size);
            EXPECT_LT(path.inner.size.width, 50);
            // Coins are measured from (screen width / 2, 240). y is flipped so that a positive
            // value means above the centre, since view y grows downward.
            CGFloat rimX = path.inner.origin.x - c.width / 2;
            CGFloat rimY = 240 - path.inner.origin.y;
            CGFloat reachX = path.outer.origin.x - c.width / 2;
            CGFloat reachY = 240 - path.outer.origin.y;
            double rim = std::hypot(rimX, rimY);
            double reach = std::hypot(reachX, reachY);
            // Every start lies on one circle of radius about 64.03, whatever the width.
            EXPECT_NEAR(rim, 64.03, 0.01);
            // A coin never ends inside its rim; the 0.01 absorbs rounding.
            EXPECT_GE(reach, rim - 0.01);
            EXPECT_LE(reach - rim, c.longestReach + 0.01);
            EXPECT_GT(rimY, 0) << "over the upper half circle";
        }
    }
}

TEST_F(PacketAnimationTest, ASeededSourceDrawsTheSameCoins)
{
    // Reseeding inside the lambda makes both draws start from the same state, so any difference
    // would come from the generator itself.
    auto drawn = [] {
        CoinRandom::shared()->seed(42);
        return PacketAnimation::coinPaths(kPacketFrame, CGSizeMake(320, 480), *CoinRandom::shared());
    };
    auto first = drawn();
    auto second = drawn();
    for (size_t coin = 0; coin < first.size(); ++coin) {
        EXPECT_EQ(first[coin].inner, second[coin].inner);
        EXPECT_EQ(first[coin].outer, second[coin].outer);
    }
}

// The steps follow one another on virtual time; each check lies between two steps.
TEST_F(PacketAnimationTest, TheOpeningFliesInOpensFillsTheGaugeAndTellsItsEndAfterClosing)
{
    auto opening = play<ZAVGetRedPaperViewController>();
    CGSize screen = window->rootViewController()->view()->bounds().size;
    // The packet starts as a 20 by 16 image at y 80, one pixel past the screen's right edge.
    EXPECT_EQ(opening->imgRP()->frame(), CGRectMake(screen.width, 80, 20, 16)) << "just right of the screen";
    EXPECT_EQ(opening->imgRP()->image()->name(), "icon_packet_close");
    // The target frame is 200 by 160, centred; on a 320 by 480 root it works out to (60, 160, 200,
    // 160), the same as kPacketFrame.
    EXPECT_EQ(opening->imgFrame(), CGRectMake((screen.width - 200) / 2, (screen.height - 160) / 2, 200, 160));
    ASSERT_TRUE(opening->bankView());
    EXPECT_EQ(opening->bankView()->frame(), CGRectMake(0, (screen.height - 210) / 2, screen.width, 210));
    EXPECT_TRUE(opening->bankView()->isHidden());

    // The times add up: at 0.6 s the packet has grown, at 1.6 s it is open with 20 coins, and at
    // 2.6 s the coins are gone and the 1.5 s gauge shows. The popup is still up at 3.9 s and
    // closed by 4.5 s.
    runFor(0.6);
    EXPECT_EQ(opening->imgRP()->frame(), opening->imgFrame()) << "the packet grows to the middle";
    EXPECT_TRUE(coins(*opening).empty());
    runFor(1.0);
    EXPECT_EQ(opening->imgRP()->image()->name(), "icon_packet_open");
    EXPECT_EQ(coins(*opening).size(), 20u);
    runFor(1.0);
    EXPECT_TRUE(coins(*opening).empty()) << "the coins leave once they have flown";
    EXPECT_TRUE(opening->imgRP()->isHidden());
    EXPECT_FALSE(opening->bankView()->isHidden());
    EXPECT_EQ(opening->bankView()->animationDuration(), 1.5);

    runFor(1.3);
    EXPECT_TRUE(isShown(*opening)) << "the gauge is still filling";
    EXPECT_EQ(told_->opened, 0);
    runFor(0.6);
    EXPECT_FALSE(isShown(*opening)) << "closed when the gauge is done";
    EXPECT_EQ(told_->opened, 1);
    // Five more seconds with no second callback shows the end is told only once.
    runFor(5);
    EXPECT_EQ(told_->opened, 1);
}

TEST_F(PacketAnimationTest, TheSendingEmptiesTheGaugeGathersTheCoinsAndTheClosedPacketLeaves)
{
    // Sending runs the opening backwards: the gauge first, then the coins gather into the open
    // packet, which closes and leaves.
    auto sending = play<ZAVSendRedPaperViewController>();
    CGSize screen = window->rootViewController()->view()->bounds().size;
    EXPECT_EQ(sending->imgRP()->frame(), sending->imgFrame());
    EXPECT_TRUE(sending->imgRP()->isHidden());
    EXPECT_EQ(sending->imgRP()->image()->name(), "icon_packet_open");

    runFor(0.6);
    EXPECT_FALSE(sending->bankView()->isHidden());
    EXPECT_TRUE(coins(*sending).empty());
    runFor(1.5);
    EXPECT_TRUE(sending->bankView()->isHidden());
    EXPECT_FALSE(sending->imgRP()->isHidden());
    EXPECT_EQ(coins(*sending).size(), 20u) << "gathering into the open packet";
    runFor(1.0);
    EXPECT_EQ(sending->imgRP()->image()->name(), "icon_packet_close");
    // It ends at the same off-screen frame the opening starts from.
    EXPECT_EQ(sending->imgRP()->frame(), CGRectMake(screen.width, 80, 20, 16)) << "gone to the right";
    runFor(0.8);
    EXPECT_TRUE(isShown(*sending)) << "the packet is still leaving";
    EXPECT_EQ(told_->sent, 0);
    // Closed by 4.3 s; only the send callback fired.
    runFor(0.4);
    EXPECT_FALSE(isShown(*sending));
    EXPECT_EQ(told_->sent, 1);
    EXPECT_EQ(told_->opened, 0);
}

}
}
