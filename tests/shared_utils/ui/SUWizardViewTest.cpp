/*
 * Checks SUWizardView, a horizontally paged scroll view that takes its pages from a data delegate
 * and sends clicks, scrolls and finishing to a delegate. GuidePages makes a fresh view whenever a
 * page is asked for, and the tag shows which pages are cached and whether a reload fetched new
 * ones. GuideScreen records the events as strings in order. Each wizard here is 320 wide, so page
 * n sits at offset 320 × n.
 */
#include "shared_utils/ui/SUWizardView.h"
#include "tests/support/PlatformTest.h"

#include <set>

namespace {

// Pages are fresh views tagged with 100 × generation + page number.
class GuidePages : public SUWizardViewDataDelegate {
public:
    explicit GuidePages(std::int64_t count) : count(count) { }
    std::optional<std::int64_t> pageCountsOfWizardView(SUWizardView&) override { return count; }
    std::optional<std::shared_ptr<UIView>> wizardViewViewForPage(SUWizardView&, std::int64_t page) override
    {
        auto view = UIView::create();
        // For example, page 2 is tagged 102 in generation 1, and 202 once generation is set to 2.
        view->setTag(100 * generation + page);
        return view;
    }

    std::int64_t count;
    int generation = 1;
};

class GuideScreen : public SUWizardViewDelegate {
public:
    void wizardViewDidClickPage(SUWizardView&, std::int64_t page) override { events.push_back("click " + std::to_string(page)); }
    void wizardViewDidFinished(SUWizardView&) override { events.push_back("finish"); }
    void wizardViewDidScrollToPage(SUWizardView&, std::int64_t page) override { events.push_back("scroll " + std::to_string(page)); }

    std::vector<std::string> events;
};

class SUWizardViewTest : public kovaline::PlatformTest {
protected:
    // Builds a new wizard on each call and lays it out so the first pages load. It then clears
    // events so reports from layout are not counted.
    void show(std::int64_t count, CGRect frame = CGRectMake(0, 0, 320, 480))
    {
        pages = std::make_shared<GuidePages>(count);
        wizard = UIView::create<SUWizardView>(frame);
        wizard->setDataSourse(pages);
        wizard->setDelegate(screen);
        wizard->layoutIfNeeded();
        screen->events.clear();
    }

    void swipeTo(CGFloat pages)
    {
        // Drags the scroll view to pages × 320 points, so 2.4 drags beyond the last of three
        // pages.
        wizard->scrollView()->dragToContentOffset(CGPointMake(pages * 320, 0));
    }

    std::set<std::int64_t> cachedTags() const
    {
        std::set<std::int64_t> tags;
        // Every cached page must be in the scroll view at its own slot: page n at x 320 × n, a
        // full 320 by 480.
        for (const auto& [page, view] : wizard->cachedPages()) {
            EXPECT_EQ(view->superview(), wizard->scrollView());
            EXPECT_EQ(view->frame(), CGRectMake(320.0 * page, 0, 320, 480));
            tags.insert(view->tag());
        }
        return tags;
    }

    std::shared_ptr<GuidePages> pages;
    std::shared_ptr<SUWizardView> wizard;
    std::shared_ptr<GuideScreen> screen = std::make_shared<GuideScreen>();
};

TEST_F(SUWizardViewTest, KeepsTheShownPageAndItsNeighbours)
{
    struct Case {
        const char* name;
        std::int64_t count;
        std::vector<CGFloat> swipes;
        std::set<std::int64_t> kept;
    };
    // Only the shown page and its neighbours are kept. On page 0 of three, pages 0 and 1 are kept.
    // On page 3 of five, pages 2 to 4 are kept, and earlier pages have been dropped.
    const Case cases[] = {
        { "at the start", 3, {}, { 100, 101 } },
        { "settled on the middle page", 3, { 1 }, { 100, 101, 102 } },
        { "then on the last page", 3, { 1, 2 }, { 101, 102 } },
        { "five pages, settled on page 3", 5, { 1, 2, 3 }, { 102, 103, 104 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.count);
        for (CGFloat page : c.swipes)
            swipeTo(page);
        EXPECT_EQ(cachedTags(), c.kept);
        // selectedPage follows the last swipe, or is 0 when there was none.
        EXPECT_EQ(wizard->selectedPage(), c.swipes.empty() ? 0 : static_cast<std::int64_t>(c.swipes.back()));
    }
}

TEST_F(SUWizardViewTest, SwipingPastTheLastPageFinishesAfterATenthOfASecond)
{
    show(3);
    swipeTo(1);
    swipeTo(2);
    screen->events.clear();

    // Dragging 0.4 of a page past the last page settles back at 640 and reports "scroll 2"; the
    // finish comes later.
    swipeTo(2.4);
    EXPECT_EQ(screen->events, std::vector<std::string>({ "scroll 2" }));
    EXPECT_EQ(wizard->scrollView()->contentOffset(), CGPointMake(640, 0));

    // No finish has arrived after 0.09 s. Another 0.01 s brings it, so the delay is one tenth of a
    // second.
    runFor(0.09);
    EXPECT_EQ(screen->events.size(), 1u);
    runFor(0.01);
    EXPECT_EQ(screen->events, std::vector<std::string>({ "scroll 2", "finish" }));
}

TEST_F(SUWizardViewTest, ReportsPageTapsOnlyWhileEnabled)
{
    show(3);
    swipeTo(1);
    screen->events.clear();

    // A tap reports nothing until page touch is enabled. After that it reports the page shown,
    // which is 1.
    EXPECT_FALSE(UITapGestureRecognizer::tapView(*wizard->scrollView()));
    wizard->setEnablePageTouch(true);
    EXPECT_TRUE(UITapGestureRecognizer::tapView(*wizard->scrollView()));
    EXPECT_EQ(screen->events, std::vector<std::string>({ "click 1" }));
}

TEST_F(SUWizardViewTest, PageControlTapSlidesToTheNextPage)
{
    show(3);
    EXPECT_EQ(wizard->sliderPC()->numberOfPages(), 3);

    // Touching up on the page control moves to the next page: page 1, offset 320, one scroll
    // report, and page 2 now cached beside pages 0 and 1.
    wizard->sliderPC()->touchUp(true);

    EXPECT_EQ(wizard->selectedPage(), 1);
    EXPECT_EQ(wizard->scrollView()->contentOffset(), CGPointMake(320, 0));
    EXPECT_EQ(screen->events, std::vector<std::string>({ "scroll 1" }));
    EXPECT_EQ(cachedTags(), std::set<std::int64_t>({ 100, 101, 102 }));
}

TEST_F(SUWizardViewTest, ReloadShowsNewViewsWithoutMoving)
{
    show(3);
    swipeTo(1);
    pages->generation = 2;

    // After the reload, the offset stays at 320 while selectedPage reads 0. All three pages are
    // generation-2 views, and they replace the old ones, leaving exactly three subviews.
    wizard->reloadData();

    EXPECT_EQ(wizard->selectedPage(), 0);
    EXPECT_EQ(wizard->scrollView()->contentOffset(), CGPointMake(320, 0));
    EXPECT_EQ(cachedTags(), std::set<std::int64_t>({ 200, 201, 202 }));
    EXPECT_EQ(wizard->scrollView()->subviews().size(), 3u);
}

TEST_F(SUWizardViewTest, SideButtonsMoveBetweenPagesAndHideAtTheEnds)
{
    show(3);
    wizard->setHasNavButton(true);
    auto left = wizard->leftButton();
    auto right = wizard->rightButton();
    ASSERT_TRUE(left && right);
    // The side buttons are 32 wide and half of the 480 height, centred: y 120, with the right
    // button at 320 − 32 = 288.
    EXPECT_EQ(left->frame(), CGRectMake(0, 120, 32, 240));
    EXPECT_EQ(right->frame(), CGRectMake(288, 120, 32, 240));
    EXPECT_TRUE(left->isHidden());
    EXPECT_FALSE(right->isHidden());

    // On the first page the hidden left button does nothing: the page does not change and no event
    // is sent.
    left->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(wizard->selectedPage(), 0);
    EXPECT_TRUE(screen->events.empty());

    right->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // Two right taps reach page 2, the last page. Then the left button shows and the right one
    // hides.
    right->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(wizard->selectedPage(), 2);
    EXPECT_FALSE(left->isHidden());
    EXPECT_TRUE(right->isHidden());
}

TEST_F(SUWizardViewTest, ZeroWidthNeverDividesByZero)
{
    // With a zero frame the page width is zero. The scroll callbacks still run, selectedPage stays
    // 0, and two pages stay cached as at the start.
    show(3, CGRectZero);
    wizard->scrollView()->dragToContentOffset(CGPointMake(0, 0));
    wizard->scrollViewWillBeginDecelerating(*wizard->scrollView());
    wizard->scrollViewDidEndDecelerating(*wizard->scrollView());
    EXPECT_EQ(wizard->selectedPage(), 0);
    EXPECT_EQ(wizard->cachedPages().size(), 2u);
}

}
