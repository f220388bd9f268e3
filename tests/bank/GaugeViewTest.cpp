/*
 * Checks the two gauge views loaded from their nibs inside a key window: the images each one draws
 * for the low flag, how a resize scales constraints, corners and animation end points by the ratio
 * of the new size to the previous one, and how the bank gauge reports finished animations to its
 * delegate. show sets the frame and the low flag before adding the gauge. Each test runs the clock
 * about 0.2 s so that the delayed layout has scaled the gauge before anything is read.
 */
#include "bank/ZAVBankView.h"
#include "bank/ZAVDataView.h"

#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "shared_utils/ui/UIView+SUViewCategory.h"
#include "tests/support/ApplicationTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// Counts finished-animation calls so a test can tell one report per animation from none or two.
class CountingDelegate : public ZAVBankViewDelegate {
public:
    void didFinishAnimation() override { ++finished; }
    int finished = 0;
};

// The gauges from their nibs in a shown window, given a frame as the home screen gives them.
class GaugeViewTest : public ApplicationTest {
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        // A key, visible window makes the added gauges part of a display pass, which drawnImage
        // reads.
        window_ = UIView::create<UIWindow>(UIScreen::mainScreen().bounds());
        window_->makeKeyAndVisible();
    }

    template <class Gauge>
    std::shared_ptr<Gauge> show(CGFloat width, CGFloat height, bool low)
    {
        auto gauge = SUViewCategory::initFromNib<Gauge>();
        // Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
        // returning void; a failed load returns null.
        EXPECT_TRUE(gauge);
        if (!gauge)
            return nullptr;
        gauge->setFrame(CGRectMake(0, 0, width, height));
        gauge->setIsLow(low);
        window_->addSubview(gauge);
        return gauge;
    }

    // The name of the image the view drew at the last display pass; empty when it drew none.
    static std::string drawnImage(const UIView& view)
    {
        auto contents = view.layer()->contents();
        // A view that was never drawn has no contents and reads as an empty name.
        if (!contents)
            return {};
        auto images = contents->operationsOfKind<CGContext::DrawImage>();
        // The last image drawn is the one showing after the latest pass.
        return images.empty() ? std::string() : images.back().image->name().value_or("");
    }

    std::shared_ptr<UIWindow> window_;
};

TEST_F(GaugeViewTest, NibsShowTheLookOfTheLowFlag)
{
    struct Case {
        bool low;
        const char* bankPicture;
        const char* dataPicture;
        const char* dataImage;
    } cases[] = {
        { false, "icon_data_big", "icon_data_small", "icon_data_more" },
        { true, "icon_data_big_l", "icon_data_small_l", "icon_data_more_l" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.low);
        auto bank = show<ZAVBankView>(175, 210, c.low);
        auto data = show<ZAVDataView>(112, 150, c.low);
        runUntilIdle();
        EXPECT_EQ(drawnImage(*bank->outlets().imgBg.lock()), c.bankPicture);
        EXPECT_EQ(drawnImage(*bank->outlets().imgMoney.lock()), "icon_data_coin");
        EXPECT_EQ(drawnImage(*data->outlets().imgBg.lock()), c.dataPicture);
        EXPECT_EQ(drawnImage(*data->outlets().imgMoney.lock()), c.dataImage);
    }
}

// At 175x210 for the bank and 112x150 for data, the delta is 1. Doubling the size doubles the
// delta and the end y, so 71.3 becomes 142.6. The end x stays 25 for the bank and 0 for data.
TEST_F(GaugeViewTest, AnimationsEndOnTheScaledPositionsAfterTheirStartDelay)
{
    struct Case {
        const char* name;
        bool bank;
        CGSize size;
        bool low;
        double startDelay;
        CGFloat endX;
        CGFloat endY;
        CGFloat delta;
    } cases[] = {
        { "bank at design size", true, { 175, 210 }, false, 0, 25, 71.3, 1 },
        { "bank twice as wide", true, { 350, 420 }, false, 0, 25, 142.6, 2 },
        { "low bank twice as wide", true, { 350, 420 }, true, 0, 25, 179.4, 2 },
        { "data at design size", false, { 112, 150 }, false, 1, 0, 37.2, 1 },
        { "low data twice as wide", false, { 224, 300 }, true, 1, 0, 93, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GaugeView> gauge;
        if (c.bank)
            gauge = show<ZAVBankView>(c.size.width, c.size.height, c.low);
        else
            gauge = show<ZAVDataView>(c.size.width, c.size.height, c.low);
        // The delayed layout scales the gauge to its size.
        runFor(0.2);
        CGRect start = gauge->outlets().imgMoney.lock()->frame();
        gauge->startAnimation();
        if (c.startDelay > 0) {
            // Just before the start delay runs out, the coin must not have moved.
            runFor(c.startDelay - 0.01);
            EXPECT_EQ(gauge->outlets().imgMoney.lock()->frame(), start);
        }
        runFor(0.02);
        CGRect end = gauge->outlets().imgMoney.lock()->frame();
        EXPECT_DOUBLE_EQ(end.origin.x, c.endX);
        EXPECT_NEAR(end.origin.y, c.endY, 1e-9);
        // Only the origin moves; the coin keeps its scaled size.
        EXPECT_EQ(end.size, start.size);
        EXPECT_DOUBLE_EQ(gauge->lastDelta(), c.delta);
        // lastSize keeps the size the scaling was done for, so the next resize can take its ratio.
        EXPECT_EQ(gauge->lastSize(), c.size);
        EXPECT_DOUBLE_EQ(gauge->outlets().widthOfMain.lock()->constant(), c.size.width);
        // Removing the gauge leaves each case's window with one gauge.
        gauge->removeFromSuperview();
    }
}

TEST_F(GaugeViewTest, ResizedGaugesScaleTheirConstraintsAndCorners)
{
    auto bank = show<ZAVBankView>(350, 420, false);
    auto data = show<ZAVDataView>(224, 300, false);
    // Nib values are read before the clock runs because the delayed layout scales them in place.
    CGFloat bankRadius = bank->outlets().viewMoney.lock()->layer()->cornerRadius();
    CGFloat moneyTop = bank->coinOutlets().topOfMoney.lock()->constant();
    CGFloat dataTop = data->dataOutlets().topOfData.lock()->constant();
    CGFloat dataWidth = data->dataOutlets().widthOfData.lock()->constant();
    runFor(0.2);
    EXPECT_DOUBLE_EQ(bank->outlets().viewMoney.lock()->layer()->cornerRadius(), bankRadius * 2);
    EXPECT_DOUBLE_EQ(bank->coinOutlets().topOfMoney.lock()->constant(), moneyTop * 2);
    EXPECT_DOUBLE_EQ(bank->coinOutlets().heigthOfIcon.lock()->constant(), ZAVBankView::kIconHeight * 2);
    EXPECT_DOUBLE_EQ(bank->outlets().imgMoney.lock()->frame().size.height, ZAVBankView::kIconHeight * 2);
    EXPECT_DOUBLE_EQ(bank->outlets().imgBg.lock()->frame().size.width, 350);
    EXPECT_DOUBLE_EQ(data->dataOutlets().topOfData.lock()->constant(), dataTop * 4);
    EXPECT_DOUBLE_EQ(data->dataOutlets().widthOfData.lock()->constant(), dataWidth * 2);

    // A second change scales by the ratio to the previous size.
    bank->setFrame(CGRectMake(0, 0, 175, 210));
    runFor(0.2);
    // 175 / 350 gives 0.5, which brings the corner radius back to its nib value.
    EXPECT_DOUBLE_EQ(bank->lastDelta(), 0.5);
    EXPECT_DOUBLE_EQ(bank->outlets().viewMoney.lock()->layer()->cornerRadius(), bankRadius);
}

TEST_F(GaugeViewTest, BankTellsItsDelegateOnceWhenACoinAnimationEnds)
{
    auto bank = show<ZAVBankView>(175, 210, false);
    auto delegate = std::make_shared<CountingDelegate>();
    bank->setDelegate(delegate);
    runFor(0.2);
    // The duration stays 0 until startAnimation sets the default one.
    EXPECT_EQ(bank->animationDuration(), 0);
    bank->startAnimation();
    runFor(ZAVBankView::kDefaultDuration - 0.01);
    EXPECT_EQ(bank->animationDuration(), ZAVBankView::kDefaultDuration);
    EXPECT_EQ(delegate->finished, 0);
    runFor(0.02);
    EXPECT_EQ(delegate->finished, 1);

    // Out of the bank: first at once into the in position, then down to the out position.
    bank->setAnimationDuration(1.5);
    bank->setIsLow(true);
    bank->outAnimation();
    // With the low flag set, outAnimation puts the coin on kLowInY at once before moving it down.
    EXPECT_DOUBLE_EQ(bank->outlets().imgMoney.lock()->frame().origin.y, ZAVBankView::kLowInY);
    runFor(1.49);
    // The frame already reads kOutY before the 1.5 s have passed, while the delegate waits for
    // them to pass.
    EXPECT_DOUBLE_EQ(bank->outlets().imgMoney.lock()->frame().origin.y, ZAVBankView::kOutY);
    EXPECT_EQ(delegate->finished, 1);
    runFor(0.02);
    EXPECT_EQ(delegate->finished, 2);

    // An animation cut short by the next still ends once; a released delegate hears nothing.
    bank->startAnimation();
    runUntilIdle();
    bank->outAnimation();
    runFor(1.6);
    // The out animation cuts the start animation short; each one still ends once, taking the count
    // from 2 to 4.
    EXPECT_EQ(delegate->finished, 4);
    bank->startAnimation();
    delegate.reset();
    runFor(2.1);
}

}
}
