/*
 * Reads a table by swiping it down until its offset reaches the top inset, then reading the cells
 * in view and swiping up until the offset reaches lowestOffset. A set of index paths hands each
 * row to the reader once, though it stays on screen over several pages. Both loops stop after
 * kMostPages swipes and return false.
 */
#include "tests/support/TableRows.h"

#include <algorithm>
#include <set>

namespace kovaline {
namespace {

// More swipes than any table of the tests needs pages.
constexpr int kMostPages = 1000;

// The greatest offset the table scrolls to, never above its top. With content 1000 high, insets 50
// top and 20 bottom and bounds 600 high: max(-50, 1000 + 20 - 600) = 420.
CGFloat lowestOffset(const UITableView& table)
{
    return std::max(-table.contentInset().top, table.contentSize().height + table.contentInset().bottom - table.bounds().size.height);
}

}

bool TableRows::swipeToTop(Screen& screen, const std::string& identifier, UITableView& table)
{
    for (int page = 0; page < kMostPages; ++page) {
        if (table.contentOffset().y <= -table.contentInset().top)
            return true;
        if (!screen.swipe(identifier, SwipeDirection::Down))
            return false;
    }
    return false;
}

bool TableRows::read(Screen& screen, const std::string& identifier, const Reader& reader)
{
    auto table = screen.find<UITableView>(identifier);
    if (!table || !swipeToTop(screen, identifier, *table))
        return false;
    std::set<NSIndexPath> seen;
    for (int page = 0; page < kMostPages; ++page) {
        for (const auto& cell : table->visibleCells()) {
            auto indexPath = table->indexPathForCell(*cell);
            if (indexPath && seen.insert(*indexPath).second)
                reader(*indexPath, *cell);
        }
        CGFloat before = table->contentOffset().y;
        if (before >= lowestOffset(*table))
            return true;
        // A failed swipe, or an offset that did not grow, means the table is stuck before its end.
        if (!screen.swipe(identifier, SwipeDirection::Up) || table->contentOffset().y <= before)
            return false;
    }
    return false;
}

}
