/*
 * Tests the pull-to-refresh and pull-to-load-more behaviour that SUPullRefresh adds to a scroll
 * view. Each test builds a 320×400 list holding 800 points of content inside an area shown in a
 * window, with the fixture's ListOwner as the list's delegate and both pulls switched on. Real
 * drags on the area drive the list, and the tests then read the state SUPullRefresh reports, the
 * header and footer views, the list's inset and offset, and the calls the owner heard. Switching
 * either pull on installs a pull manager that keeps the scroll delegate's place, and switching
 * both off removes it again.
 */
#include "platform/foundation/NSDateFormatter.h"
#include "shared_utils/foundation/SUInnerLocalStringUtils.h"
#include "shared_utils/ui/UIScrollView+SUPullRefresh.h"
#include "tests/support/WindowTest.h"

#include <fmt/format.h>

#include <utility>
#include <vector>

namespace kovaline {
namespace {

// The list's owner: its scroll delegate, hearing the pull states too unless it refuses them.
class ListOwner : public UIScrollViewDelegate, public SUPullRefreshDelegate {
public:
    // Counts every scroll message that reaches this object, so a test can tell which delegate the
    // messages went to.
    void scrollViewDidScroll(UIScrollView&) override { ++scrolls; }
    void scrollViewDidEndDragging(UIScrollView&, bool) override { ++dragEnds; }
    // When agrees is false, every request to change the pull state is refused.
    bool scrollViewShouldPullToRefreshState(UIScrollView&, std::int32_t, std::int32_t) override { return agrees; }
    void scrollViewPullToRefreshDidChangeState(UIScrollView&, std::int32_t state, std::int32_t type) override
    {
        // Records each state change with its pull type, in the order heard, for comparison with
        // whole Heard lists.
        heard.emplace_back(state, type);
    }

    bool agrees = true;
    int scrolls = 0;
    int dragEnds = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> heard;
};

using Heard = std::vector<std::pair<std::int32_t, std::int32_t>>;

class SUPullRefreshTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        area->setAccessibilityIdentifier("listArea");
        list->setContentSize(CGSizeMake(320, 800));
        list->setDelegate(owner);
        area->addSubview(list);
        show(area);
        // Both pulls are switched on only after the list has its delegate, so the owner already in
        // place hears the pull states.
        SUPullRefresh::setCanPullToRefresh(*list, true);
        SUPullRefresh::setCanPullToLoadMore(*list, true);
    }

    // A finger drags the list by dy points (down when positive) and lets go. The points are
    // the area's, which does not move with the content.
    bool pull(CGFloat dy)
    {
        // A downward drag starts near the top of the 400-point area and an upward drag near its
        // bottom, which leaves room for a long drag in either direction.
        CGFloat from = dy > 0 ? 20 : 380;
        return screen.drag("listArea", { CGPointMake(160, from), CGPointMake(160, from + dy) });
    }

    std::shared_ptr<SUPullStateView> header() const { return SUPullRefresh::pullManager(*list)->refreshView(); }
    std::shared_ptr<SUPullStateView> footer() const { return SUPullRefresh::pullManager(*list)->loadMoreView(); }

    static std::string text(const char* key) { return SUInnerLocalStringUtils::getInnerStringWithKey(key); }
    bool shows(const std::string& text) const
    {
        // Matches the way the screen description writes a text, for example text "Loading...".
        return screen.describe().find(fmt::format("text \"{}\"", text)) != std::string::npos;
    }

    std::shared_ptr<UIView> area = UIView::create(CGRectMake(0, 64, 320, 400));
    std::shared_ptr<UIScrollView> list = UIView::create<UIScrollView>(CGRectMake(0, 0, 320, 400));
    std::shared_ptr<ListOwner> owner = std::make_shared<ListOwner>();
};

TEST_F(SUPullRefreshTest, PullingDownPastSixtyFivePointsArmsAndLettingGoRefreshes)
{
    struct Case {
        CGFloat pulled;
        bool loads;
    };
    // The thresholds are 65 points: 60 stays below them and 70 passes them. Each pull starts from
    // the top because the 60-point pull springs back without loading.
    for (const auto& c : { Case { 60, false }, Case { 70, true } }) {
        SCOPED_TRACE(c.pulled);
        ASSERT_TRUE(pull(c.pulled));
        EXPECT_EQ(SUPullRefresh::isLoading(*list), c.loads);
        EXPECT_EQ(header()->state(), c.loads ? kSUPullStateLoading : kSUPullStateNormal);
        // While it loads, the 65-point top inset keeps the header in view.
        EXPECT_EQ(list->contentInset(), c.loads ? (UIEdgeInsets { 65, 0, 0, 0 }) : UIEdgeInsets {});
        EXPECT_EQ(list->contentOffset().y, c.loads ? -65 : 0) << "the header stays in view while it loads";
        // A pull that arms reports Armed and then Loading. A pull that stops short reports nothing
        // at all, not even Normal.
        EXPECT_EQ(owner->heard, c.loads ? (Heard { { kSUPullStateArmed, kSUPullTypeRefresh }, { kSUPullStateLoading, kSUPullTypeRefresh } }) : Heard {});
    }
    EXPECT_EQ(SUPullRefresh::loadingType(*list), kSUPullTypeRefresh);
}

TEST_F(SUPullRefreshTest, TheHeaderReadsWhatLettingGoWillDo)
{
    // The finger stays down so that the header's text can be read partway through the pull.
    auto finger = screen.press("listArea", CGPointMake(160, 20));
    ASSERT_NE(finger, nullptr);
    // A 40-point pull is still below the 65-point threshold.
    finger->moveTo(CGPointMake(160, 60));
    EXPECT_TRUE(shows(text("Pull down to refresh..."))) << screen.describe();
    // A 70-point pull passes the threshold, so the header arms while the finger is still down.
    finger->moveTo(CGPointMake(160, 90));
    EXPECT_TRUE(shows(text("Release to refresh..."))) << screen.describe();
    EXPECT_EQ(SUPullRefresh::pullState(*list), kSUPullStateArmed);
    ASSERT_TRUE(finger->lift());
    std::string shown = screen.describe();
    EXPECT_TRUE(shows(text("Loading..."))) << shown;
    EXPECT_NE(shown.find("busy"), std::string::npos) << "the spinner turns\n" << shown;
    EXPECT_TRUE(header()->imageView()->isHidden()) << "the arrow gives way to the spinner";
}

TEST_F(SUPullRefreshTest, ARefusingDelegateKeepsTheStateAndTheInset)
{
    // The owner refuses every state change, so even a 90-point pull neither arms the header nor
    // insets the list.
    owner->agrees = false;
    ASSERT_TRUE(pull(90));
    EXPECT_EQ(SUPullRefresh::pullState(*list), kSUPullStateNormal);
    EXPECT_EQ(list->contentInset(), UIEdgeInsets {});
    EXPECT_EQ(list->contentOffset().y, 0);
    EXPECT_TRUE(owner->heard.empty());
}

TEST_F(SUPullRefreshTest, APullDelegateHearsInsteadOfTheScrollDelegate)
{
    auto other = std::make_shared<ListOwner>();
    // Pull states go to this second delegate, and the scroll delegate still gets the scroll
    // messages.
    SUPullRefresh::setPullDelegate(*list, other);
    ASSERT_TRUE(pull(90));
    EXPECT_EQ(other->heard, (Heard { { kSUPullStateArmed, kSUPullTypeRefresh }, { kSUPullStateLoading, kSUPullTypeRefresh } }));
    EXPECT_TRUE(owner->heard.empty());
    EXPECT_GT(owner->scrolls, 0) << "the scroll messages still reach the scroll delegate";
}

TEST_F(SUPullRefreshTest, PullingUpPastTheEndLoadsMore)
{
    // The content ends 400 points below the list's top; 65 more arm the footer.
    ASSERT_TRUE(pull(-460));
    EXPECT_FALSE(SUPullRefresh::isLoading(*list));
    // Starting at the top, the overshoot past the end is the drag minus 400: 460 gives 60, which
    // is short of 65, and 470 gives 70, which arms the footer.
    ASSERT_TRUE(pull(-470));
    EXPECT_TRUE(SUPullRefresh::isLoading(*list));
    EXPECT_EQ(footer()->state(), kSUPullStateLoading);
    EXPECT_EQ(SUPullRefresh::loadingType(*list), kSUPullTypeLoadMore);
    EXPECT_EQ(list->contentInset(), (UIEdgeInsets { 0, 0, 65, 0 }));
    // 465 is the 400-point end of the content plus the 65-point bottom inset.
    EXPECT_EQ(list->contentOffset().y, 465) << "the footer stays in view while it loads";
}

TEST_F(SUPullRefreshTest, EndingTheLoadWritesTheTimeOfTheUpdateOnTheViewThatLoaded)
{
    NSDateFormatter formatter;
    formatter.setDateFormat("MM/dd/yyyy hh:mm");
    // The expected label is built once, before the pulls, using the same format the view uses to
    // write its time.
    std::string expected = text("Last Updated") + ": " + formatter.stringFromDate(NSDate::date());
    struct Case {
        CGFloat pulled;
        bool header;
    };
    for (const auto& c : { Case { 90, true }, Case { -470, false } }) {
        SCOPED_TRACE(c.pulled);
        // The pull in the previous case leaves the list off the top, so the offset is reset and
        // each drag is measured from offset zero.
        list->setContentOffset(CGPointZero);
        ASSERT_TRUE(pull(c.pulled));
        ASSERT_TRUE(SUPullRefresh::isLoading(*list));
        auto loaded = c.header ? header() : footer();
        // The last-update label stays empty until a load ends with the update flag set.
        EXPECT_EQ(loaded->lastRefreshLabel()->text(), "");
        SUPullRefresh::endLoadingAndSetLastUploadDate(*list, true);
        EXPECT_FALSE(SUPullRefresh::isLoading(*list));
        // Once nothing is loading, the loading type goes back to 0.
        EXPECT_EQ(SUPullRefresh::loadingType(*list), 0);
        EXPECT_EQ(loaded->state(), kSUPullStateNormal);
        EXPECT_EQ(list->contentInset(), UIEdgeInsets {});
        EXPECT_EQ(loaded->lastRefreshLabel()->text(), expected);
        EXPECT_EQ(loaded->textLabel()->text(), text(c.header ? "Pull down to refresh..." : "Pull up to refresh..."));
    }
}

TEST_F(SUPullRefreshTest, AFooterUnderShortContentStaysHiddenAndPullingUpStartsNothing)
{
    // The footer is switched off while the content shrinks to 200 points, shorter than the
    // 400-point list, and then switched back on, so its visibility is decided against the short
    // content.
    SUPullRefresh::setCanPullToLoadMore(*list, false);
    list->setContentSize(CGSizeMake(320, 200));
    SUPullRefresh::setCanPullToLoadMore(*list, true);
    EXPECT_TRUE(footer()->isHidden());
    ASSERT_TRUE(pull(-100));
    EXPECT_FALSE(SUPullRefresh::isLoading(*list));
    EXPECT_EQ(footer()->state(), kSUPullStateNormal);

    // The footer tracks later size changes: it shows again and moves to the new bottom of the
    // content.
    list->setContentSize(CGSizeMake(320, 900));
    EXPECT_FALSE(footer()->isHidden()) << "content that grows past the list shows the footer";
    EXPECT_EQ(footer()->frame().origin.y, 900);
}

TEST_F(SUPullRefreshTest, AFinishedFooterStaysHiddenEvenWhenTheContentGrows)
{
    // A finished footer refuses to load and stays hidden, whatever the size of the content.
    SUPullRefresh::setFinishLoadMore(*list, true);
    EXPECT_TRUE(SUPullRefresh::isFinishLoadMore(*list));
    EXPECT_TRUE(footer()->isHidden());
    ASSERT_TRUE(pull(-470));
    EXPECT_FALSE(SUPullRefresh::isLoading(*list));
    list->setContentSize(CGSizeMake(320, 1200));
    EXPECT_TRUE(footer()->isHidden());
    // The hidden footer still moves with the content, to 1200.
    EXPECT_EQ(footer()->frame().origin.y, 1200) << "it still follows the content";

    SUPullRefresh::setFinishLoadMore(*list, false);
    EXPECT_FALSE(SUPullRefresh::isFinishLoadMore(*list));
}

TEST_F(SUPullRefreshTest, ANewDelegateHearsThroughTheManagerAndGetsTheListBackWhenPullingEnds)
{
    auto manager = SUPullRefresh::pullManager(*list);
    auto next = std::make_shared<ListOwner>();
    list->setDelegate(next);
    // The pull manager stays as the list's delegate. The new delegate is kept behind it, and the
    // manager passes messages on to it.
    EXPECT_EQ(list->delegate().lock(), std::static_pointer_cast<UIScrollViewDelegate>(manager)) << "the manager stays in place";
    EXPECT_EQ(SUPullRefresh::pullManager(*list), manager);

    ASSERT_TRUE(pull(90));
    EXPECT_GT(next->scrolls, 0);
    EXPECT_EQ(next->dragEnds, 1);
    // No separate pull delegate is set here, so the new scroll delegate also hears the two pull
    // states, Armed and Loading.
    EXPECT_EQ(next->heard.size(), 2u);
    // The owner that was replaced gets nothing more.
    EXPECT_EQ(owner->scrolls, 0);

    SUPullRefresh::setCanPullToRefresh(*list, false);
    SUPullRefresh::setCanPullToLoadMore(*list, false);
    // With both pulls switched off, the manager is gone, the delegate it held becomes the list's
    // delegate again, and the header and footer are removed.
    EXPECT_EQ(SUPullRefresh::pullManager(*list), nullptr);
    EXPECT_EQ(list->delegate().lock(), std::static_pointer_cast<UIScrollViewDelegate>(next));
    EXPECT_TRUE(list->subviews().empty()) << "the header and footer left the list";
}

TEST_F(SUPullRefreshTest, SwitchingLoadMoreOffKeepsPullToRefresh)
{
    SUPullRefresh::setCanPullToLoadMore(*list, false);
    EXPECT_FALSE(SUPullRefresh::canPullToLoadMore(*list));
    EXPECT_TRUE(SUPullRefresh::canPullToRefresh(*list));
    // With load-more switched off, a pull past the end starts nothing, but pull-to-refresh still
    // works after the list is put back at the top.
    ASSERT_TRUE(pull(-470));
    EXPECT_FALSE(SUPullRefresh::isLoading(*list));
    list->setContentOffset(CGPointZero);
    ASSERT_TRUE(pull(90));
    EXPECT_TRUE(SUPullRefresh::isLoading(*list));
    EXPECT_EQ(SUPullRefresh::loadingType(*list), kSUPullTypeRefresh);
}

}
}
