/*
 * Checks CarouselHelper's transform math on a 320 by 200 Carousel whose items are 100 wide, with
 * four visible. scaleForX gives an item's scale from its offset, linerScaleCarousel lays items in
 * a row with gaps between their scaled widths, and circleCarousel places them on a circle.
 * Expected row positions are built from scaleForX's own results, so the row cases test the layout
 * and not the scale curve.
 */
#include "shared_utils/ui/CarouselHelper.h"
#include "tests/support/PlatformTest.h"

#include <numbers>

namespace kovaline {
namespace {

constexpr CGFloat kItemWidth = 100;

class SpacingDelegate : public CarouselDelegate {
public:
    // Answers only the Spacing option, with 1.5, and leaves every other option at its default.
    std::optional<CGFloat> carouselValueForOption(Carousel&, CarouselOption option, CGFloat) override
    {
        return option == CarouselOption::Spacing ? std::optional<CGFloat>(1.5) : std::nullopt;
    }
};

class CarouselHelperTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        carousel->setItemWidth(kItemWidth);
        carousel->setNumberOfVisibleItems(4);
    }

    // Where the item's centre lands, and its scale.
    static CGFloat shift(const CATransform3D& t) { return t.m41; }
    // m11 holds the x scale and m41 the x translation when the transform has no rotation.
    static CGFloat scale(const CATransform3D& t) { return t.m11; }

    std::shared_ptr<Carousel> carousel = UIView::create<Carousel>(CGRectMake(0, 0, 320, 200));
};

TEST_F(CarouselHelperTest, ScaleIsOneAtTheCentreForAnyCentreScale)
{
    for (double centerScale : { 1.0, 2.0, 4.0, 10.0 }) {
        SCOPED_TRACE(centerScale);
        // At offset 0 the scale is 1 for every centre scale; with centre scale 4, an item 100 away
        // is close to 1/4.
        EXPECT_DOUBLE_EQ(CarouselHelper::scaleForX(0, 1.5, centerScale), 1);
    }
    EXPECT_NEAR(CarouselHelper::scaleForX(100, 1.5, 4), 0.25, 0.001) << "far items shrink towards a quarter";
}

TEST_F(CarouselHelperTest, RowItemsTouchTheirNeighboursWithAGap)
{
    // The default gap between neighbours is 0.025 of an item width.
    const double gap = 0.025;
    const double s1 = CarouselHelper::scaleForX(1, 1.5, 4);
    const double s2 = CarouselHelper::scaleForX(2, 1.5, 4);
    struct Case {
        const char* name;
        CGFloat offset;
        double shiftInItems;
        double scale;
    };
    // Distances are in item widths: the neighbour's centre sits half the centre item, plus a gap,
    // plus half its own scaled width away, and each further item adds its full scaled width and
    // another gap.
    const Case cases[] = {
        { "the centre item stays", 0, 0, 1 },
        { "the right neighbour: half the centre, a gap, half itself", 1, 0.5 + gap + s1 / 2, s1 },
        { "the left neighbour mirrors it", -1, -(0.5 + gap + s1 / 2), s1 },
        { "two to the right", 2, 0.5 + gap + s1 + gap + s2 / 2, s2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = CarouselHelper::linerScaleCarousel(*carousel, c.offset, CATransform3DIdentity);
        EXPECT_NEAR(shift(t), c.shiftInItems * kItemWidth, 1e-4);
        EXPECT_NEAR(scale(t), c.scale, 1e-6);
    }
}

TEST_F(CarouselHelperTest, SpacingComesFromTheDelegateAndMayScaleInsteadOfGap)
{
    const double s1 = CarouselHelper::scaleForX(1, 1.5, 4);
    auto delegate = std::make_shared<SpacingDelegate>();
    carousel->setDelegate(delegate);
    auto withGap = CarouselHelper::linerScaleCarousel(*carousel, 1, CATransform3DIdentity);
    // The delegate's spacing of 1.5 widens the gap to half an item.
    EXPECT_NEAR(shift(withGap), (0.5 + 0.5 + s1 / 2) * kItemWidth, 1e-4);
    auto scaled = CarouselHelper::linerScaleCarousel(*carousel, 1, CATransform3DIdentity, 4, 1.5, 1.025, true);
    // With the final flag set, the spacing multiplies the whole distance instead of adding a gap:
    // (0.5 + s1/2) × 1.5 × 100.
    EXPECT_NEAR(shift(scaled), (0.5 + s1 / 2) * 1.5 * kItemWidth, 1e-4);
}

TEST_F(CarouselHelperTest, CircleItemsGoRoundOneTurnPerVisibleItems)
{
    // A circumference of four item widths gives radius 400 / 2π, so four offsets make one full
    // turn.
    const double r = 4 * kItemWidth / (2 * std::numbers::pi);
    struct Case {
        CGFloat offset;
        double x;
        double y;
    };
    // The points lie on a circle of radius r centred at (r, 0): offset 0 is at the top and offset
    // 4 comes back to it, while z stays 0.
    const Case cases[] = { { 0, r, r }, { 1, 2 * r, 0 }, { 2, r, -r }, { 3, 0, 0 }, { 4, r, r } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        auto t = CarouselHelper::circleCarousel(*carousel, c.offset, CATransform3DIdentity);
        EXPECT_NEAR(t.m41, c.x, 1e-9);
        EXPECT_NEAR(t.m42, c.y, 1e-9);
        EXPECT_EQ(t.m43, 0);
    }
}

}
}
