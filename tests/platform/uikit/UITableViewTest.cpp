/*
 * Scrolls a table of two 500-row sections with simulated swipes, presses and taps. It checks that
 * the table keeps cells only for the rows in view and reuses them, keeps a selection by row, keeps
 * a touched cell through a drag, and recomputes its offset on reload. ManyRows feeds titled
 * sections and labelled cells. SetUp registers a counting cell prototype, wires ManyRows in, shows
 * the table and loads it. cellTexts reads what the table actually holds, while rowsInView works
 * out from the offset alone which rows should be visible, so the two must match after every
 * scroll.
 */
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "tests/support/WindowTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kovaline {
namespace {

constexpr CGFloat kRowHeight = 44;
constexpr CGFloat kTableHeight = 440;

// Two titled sections of many 44-point rows, each cell made from the prototype or reused, its
// label reading "row S.R"; counts the cells it made.
class ManyRows : public UITableViewDataSource, public UITableViewDelegate {
public:
    long numberOfSectionsInTableView(UITableView&) override { return 2; }
    long tableViewNumberOfRowsInSection(UITableView&, long) override { return rowsPerSection; }
    std::optional<std::string> tableViewTitleForHeaderInSection(UITableView&, long section) override
    {
        return "section " + std::to_string(section);
    }
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override
    {
        // Relies on the prototype registered in SetUp for "row", which makes and counts a new cell
        // when none is waiting for reuse.
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        cell->textLabel()->setText("row " + std::to_string(indexPath.section) + "." + std::to_string(indexPath.row));
        return cell;
    }

    // Mutable so a test can shrink both sections before reloading.
    long rowsPerSection = 500;
    int made = 0;
};

class UITableViewTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        table->registerCellPrototype("row", [this] {
            ++rows->made;
            return UITableViewCell::create(UITableViewCellStyle::Default, "row");
        });
        table->setAccessibilityIdentifier("list");
        table->setDataSource(rows);
        table->setTableDelegate(rows);
        area->setAccessibilityIdentifier("area");
        area->addSubview(table);
        show(area);
        table->reloadData();
    }

    // The texts of the rows whose cells the table holds, in the order of its subviews.
    std::vector<std::string> cellTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& view : table->subviews()) {
            if (auto cell = std::dynamic_pointer_cast<UITableViewCell>(view))
                texts.push_back(cell->textLabel()->text().value_or(""));
        }
        return texts;
    }

    // The rows that lie in view at the table's offset, as the user sees them.
    std::vector<std::string> rowsInView() const
    {
        std::vector<std::string> texts;
        CGFloat top = table->contentOffset().y;
        for (long section = 0; section < 2; ++section) {
            // Each section's rows sit below its own header and below every earlier header and row,
            // so section 1 starts after two headers and 500 rows.
            CGFloat sectionTop = UITableView::kDefaultHeaderHeight * static_cast<CGFloat>(section + 1)
                + kRowHeight * static_cast<CGFloat>(section * rows->rowsPerSection);
            for (long row = 0; row < rows->rowsPerSection; ++row) {
                CGFloat rowTop = sectionTop + kRowHeight * static_cast<CGFloat>(row);
                // A row counts as in view when any part of it overlaps the 440 points below the
                // offset; a row ending exactly at the offset is left out.
                if (rowTop + kRowHeight > top && rowTop < top + kTableHeight)
                    texts.push_back("row " + std::to_string(section) + "." + std::to_string(row));
            }
        }
        return texts;
    }

    std::shared_ptr<UIView> area = UIView::create(CGRectMake(0, 0, 320, kTableHeight));
    std::shared_ptr<UITableView> table = UIView::create<UITableView>(CGRectMake(0, 0, 320, kTableHeight));
    std::shared_ptr<ManyRows> rows = std::make_shared<ManyRows>();
};

TEST_F(UITableViewTest, OnlyTheRowsInViewHaveCellsAndScrollingReusesThem)
{
    EXPECT_EQ(table->numberOfRowsInSection(1), 500);
    EXPECT_EQ(table->contentSize().height, 2 * UITableView::kDefaultHeaderHeight + 1000 * kRowHeight);
    EXPECT_EQ(cellTexts(), rowsInView());
    EXPECT_EQ(cellTexts().size(), 10u);
    // Row 50 lies far below the first screen, so the table holds no cell for it.
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 50 }), nullptr);

    // Down through both sections and back up: the cells follow the view, in the order of the rows.
    for (int page = 0; page < 60; ++page) {
        ASSERT_TRUE(screen.swipe("list", SwipeDirection::Up));
        ASSERT_EQ(cellTexts(), rowsInView()) << "page " << page;
    }
    EXPECT_NE(screen.describe().find("row 1."), std::string::npos);
    for (int page = 0; page < 3; ++page) {
        ASSERT_TRUE(screen.swipe("list", SwipeDirection::Down));
        ASSERT_EQ(cellTexts(), rowsInView()) << "back " << page;
    }
    // With ten rows on screen, a bound of 25 made cells over 63 swipes shows that cells leaving
    // the view are reused rather than made for each row.
    EXPECT_LE(rows->made, 25) << "cells that leave the view are reused";
}

TEST_F(UITableViewTest, ASelectedRowStaysSelectedOutOfView)
{
    ASSERT_TRUE(screen.tap("row:0.2"));
    ASSERT_TRUE(screen.swipe("list", SwipeDirection::Up));
    ASSERT_TRUE(screen.swipe("list", SwipeDirection::Up));
    // After two swipes row 2 has no cell, yet the selection is kept by index path and handed to
    // whichever cell shows the row again.
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 2 }), nullptr);
    for (const auto& cell : table->visibleCells())
        EXPECT_FALSE(cell->isSelected()) << "a reused cell comes back unselected";
    ASSERT_TRUE(screen.swipe("list", SwipeDirection::Down));
    ASSERT_TRUE(screen.swipe("list", SwipeDirection::Down));
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath { 0, 2 }));
    ASSERT_NE(table->cellForRowAtIndexPath({ 0, 2 }), nullptr);
    EXPECT_TRUE(table->cellForRowAtIndexPath({ 0, 2 })->isSelected());
}

TEST_F(UITableViewTest, TheTouchedCellOutlivesADragUntilTheContentSettles)
{
    auto touched = table->cellForRowAtIndexPath({ 0, 1 });
    // The press starts on the row-1 cell taken above; the finger then moves 480 points up in all,
    // from y 80 to −400, which is the offset checked after the lift.
    auto finger = screen.press("area", CGPointMake(160, 80));
    ASSERT_TRUE(finger);
    finger->moveTo(CGPointMake(160, 40));
    finger->moveTo(CGPointMake(160, -400));
    runUntilIdle();
    EXPECT_TRUE(table->isDragging());
    // While the finger is down, the touched cell stays in the table although it has scrolled out
    // of view; it is removed only once the finger lifts and the content settles.
    EXPECT_EQ(touched->superview(), table) << "the touch still reaches the table through its cell";
    EXPECT_TRUE(finger->lift());
    EXPECT_FALSE(table->isDragging());
    EXPECT_EQ(table->contentOffset().y, 480);
    EXPECT_EQ(touched->superview(), nullptr);
    EXPECT_EQ(cellTexts(), rowsInView());
}

TEST_F(UITableViewTest, AReloadWithFewerRowsScrollsBackToTheEnd)
{
    for (int page = 0; page < 5; ++page)
        ASSERT_TRUE(screen.swipe("list", SwipeDirection::Up));
    rows->rowsPerSection = 3;
    table->reloadData();
    // With 3 rows per section the whole content fits in 440 points, so the only valid offset is 0
    // and all six rows get cells.
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_EQ(cellTexts(), (std::vector<std::string> { "row 0.0", "row 0.1", "row 0.2", "row 1.0", "row 1.1", "row 1.2" }));
    EXPECT_NE(screen.describe().find("row 1.2"), std::string::npos);
}

}
}
