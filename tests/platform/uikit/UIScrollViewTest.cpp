/*
 * Drives a table view inside a shown area with simulated finger drags and a tap, checking where
 * dragged content settles, which scroll messages the delegate hears and in what order, and that
 * only a tap selects a row. Rows serves as both data source and delegate and records what it
 * hears. SetUp wires it to the table, puts the table in the area and shows the area through
 * WindowTest, whose screen then addresses views by name. The table and Rows last for the whole
 * test, so the drag cases run one after another on the same content.
 */
#include "platform/uikit/UITableView.h"
#include "tests/support/WindowTest.h"

#include <string>
#include <vector>

namespace kovaline {
namespace {

// Twenty rows of 44 points; remembers the scroll messages in order and the rows chosen.
class Rows : public UITableViewDataSource, public UITableViewDelegate {
public:
    long tableViewNumberOfRowsInSection(UITableView&, long) override { return 20; }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView&, const NSIndexPath&) override
    {
        // Builds a new cell each time without asking the table for a reusable one.
        return UITableViewCell::create(UITableViewCellStyle::Default, "row");
    }
    void scrollViewWillBeginDragging(UIScrollView&) override { heard.push_back("begin"); }
    void scrollViewDidEndDragging(UIScrollView&, bool) override { heard.push_back("end"); }
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override
    {
        heard.push_back("settled " + std::to_string(static_cast<int>(scrollView.contentOffset().y)));
    }
    void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override { chosen.push_back(indexPath.row); }

    std::vector<std::string> heard;
    std::vector<long> chosen;
};

class UIScrollViewTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        table->setAccessibilityIdentifier("list");
        table->setDataSource(rows);
        table->setTableDelegate(rows);
        table->reloadData();
        area->setAccessibilityIdentifier("area");
        area->addSubview(table);
        show(area);
    }

    std::shared_ptr<UIView> area = UIView::create(CGRectMake(0, 0, 320, 440));
    std::shared_ptr<UITableView> table = UIView::create<UITableView>(CGRectMake(0, 0, 320, 440));
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

TEST_F(UIScrollViewTest, AFingerDragsTheContentWhichSettlesWithinItsEdges)
{
    struct Case {
        CGFloat dy;
        CGFloat settled;
    };
    // The content is 880 points high in a list of 440: it settles between 0 and 440.
    const Case cases[] = { { -100, 100 }, { 80, 20 }, { 200, 0 }, { -600, 440 } };
    // The cases share one table, so each starts where the last settled: 0 + 100 = 100, 100 − 80 =
    // 20, 20 − 200 clamps to 0, and 0 + 600 clamps to 440.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dy);
        rows->heard.clear();
        // Upward drags start near the bottom and downward ones near the top, so the finger begins
        // inside the area with room to travel.
        CGFloat from = c.dy < 0 ? 430 : 10;
        ASSERT_TRUE(screen.drag("area", { CGPointMake(160, from), CGPointMake(160, from + c.dy / 2), CGPointMake(160, from + c.dy) }));
        EXPECT_EQ(table->contentOffset().y, c.settled);
        // The settled message carries the clamped offset, so clamping is done by the time
        // deceleration ends.
        EXPECT_EQ(rows->heard, (std::vector<std::string> { "begin", "end", "settled " + std::to_string(static_cast<int>(c.settled)) }));
        EXPECT_FALSE(table->isDragging());
    }
    EXPECT_TRUE(rows->chosen.empty()) << "a drag that starts on a row does not choose it";
}

TEST_F(UIScrollViewTest, ATapOnARowStillChoosesIt)
{
    ASSERT_TRUE(screen.tap("row:0.3"));
    EXPECT_EQ(rows->chosen, std::vector<long> { 3 });
    EXPECT_TRUE(rows->heard.empty());
}

}
}
