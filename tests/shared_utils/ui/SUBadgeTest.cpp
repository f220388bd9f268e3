/*
 * Tests the SUBadge helpers, which hang an SUBadgeView on a 60 by 40 view shown in the window.
 * setBadge creates, updates or removes the badge subview, badge reads the count back from it, and
 * the position functions set and read its origin. Later calls rely on what the badge view reports,
 * so a count above 99 reads back as 99.
 */
#include "shared_utils/ui/UIView+SUBadge.h"
#include "tests/support/WindowTest.h"

#include <fmt/format.h>

namespace kovaline {
namespace {

class SUBadgeTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        show(icon);
    }

    std::shared_ptr<UIView> icon = UIView::create(CGRectMake(100, 100, 60, 40));
};

TEST_F(SUBadgeTest, ShowsTheCountInARingThatWidensForLargeCounts)
{
    struct Case {
        std::int64_t set;
        const char* shown;
        CGFloat width;
        std::int64_t reads;
    };
    // Counts up to 99 show as digits in a 22-wide ring; above 99 the ring shows "99+", widens to
    // 30 and reads back 99. Going back to 42 narrows the same ring again.
    const Case cases[] = {
        { 5, "5", 22, 5 },
        { 99, "99", 22, 99 },
        { 100, "99+", 30, 99 },
        { 5000, "99+", 30, 99 },
        { 42, "42", 22, 42 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        SUBadge::setBadge(*icon, c.set);
        auto badge = SUBadge::badgeView(*icon);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->text(), c.shown);
        EXPECT_EQ(badge->frame(), CGRectMake(49, -5.5, c.width, 22));
        EXPECT_EQ(SUBadge::badge(*icon), c.reads);
        EXPECT_NE(screen.describe().find(fmt::format("text \"{}\"", c.shown)), std::string::npos) << screen.describe();
    }
    auto badge = SUBadge::badgeView(*icon);
    EXPECT_EQ(badge->badgeColor(), UIColor::clearColor()) << "a hollow ring";
    EXPECT_EQ(badge->textColor(), UIColor::colorWithRed(249.0 / 255, 181.0 / 255, 122.0 / 255, 1));
    EXPECT_FALSE(badge->shine());
    // Repeated setBadge calls reuse one subview.
    EXPECT_EQ(icon->subviews().size(), 1u) << "one badge throughout";
}

TEST_F(SUBadgeTest, ZeroOrLessRemovesTheBadge)
{
    for (std::int64_t gone : { 0, -3 }) {
        SCOPED_TRACE(gone);
        SUBadge::setBadge(*icon, 7);
        // Zero or below removes the view and resets the count to 0 and the position to zero.
        SUBadge::setBadge(*icon, gone);
        EXPECT_EQ(SUBadge::badgeView(*icon), nullptr);
        EXPECT_TRUE(icon->subviews().empty());
        EXPECT_EQ(SUBadge::badge(*icon), 0);
        EXPECT_EQ(SUBadge::badgePostion(*icon), CGPointZero);
    }
}

TEST_F(SUBadgeTest, ACountAboveNinetyNineReadsNinetyNineSoNinetyNineChangesNothing)
{
    SUBadge::setBadge(*icon, 150);
    // 150 already reads back as 99, so setting 99 changes nothing and "99+" stays 30 wide.
    SUBadge::setBadge(*icon, 99);
    EXPECT_EQ(SUBadge::badgeView(*icon)->text(), "99+");
    EXPECT_EQ(SUBadge::badgeView(*icon)->frame().size.width, 30);
}

TEST_F(SUBadgeTest, APositionSetBeforehandPlacesTheBadgeAndMovesItLater)
{
    SUBadge::setBadgePostion(*icon, CGPointMake(10, 2));
    SUBadge::setBadge(*icon, 3);
    // A position set before the badge exists becomes its origin.
    EXPECT_EQ(SUBadge::badgeView(*icon)->frame(), CGRectMake(10, 2, 22, 22));
    SUBadge::setBadgePostion(*icon, CGPointMake(20, 0));
    EXPECT_EQ(SUBadge::badgePostion(*icon), CGPointMake(20, 0));
    // A later position is read back, and the badge keeps its 22 by 22 size.
    EXPECT_EQ(SUBadge::badgeView(*icon)->frame().size, CGSizeMake(22, 22));
}

TEST_F(SUBadgeTest, ABadgeTakenAwayByOtherMeansIsForgotten)
{
    SUBadge::setBadge(*icon, 3);
    auto badge = SUBadge::badgeView(*icon);
    badge->removeFromSuperview();
    // Once the badge view is detached, the helpers report no badge and a count of 0, and the next
    // setBadge builds a fresh view.
    EXPECT_EQ(SUBadge::badgeView(*icon), nullptr);
    EXPECT_EQ(SUBadge::badge(*icon), 0);
    SUBadge::setBadge(*icon, 4);
    EXPECT_EQ(icon->subviews().size(), 1u);
    EXPECT_NE(SUBadge::badgeView(*icon), badge) << "a new badge";
}

TEST_F(SUBadgeTest, TheBadgesBackgroundStaysClear)
{
    auto badge = UIView::create<SUBadgeView>(CGRectMake(0, 0, 22, 22));
    badge->setBackgroundColor(UIColor::redColor());
    // The badge view keeps a clear background whatever colour is set.
    EXPECT_EQ(badge->backgroundColor(), UIColor::clearColor());
}

}
}
