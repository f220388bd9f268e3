#pragma once

#include "platform/automation/Screen.h"
#include "platform/uikit/UITableView.h"

#include <functional>
#include <string>

namespace kovaline {

// Reads every row of a long table as a user does: swipes it back to its top, then reads the rows
// in view and swipes up a page at a time to its end. Each row is read once, in order, from its
// cell while the cell is on screen.
//
//     TableRows::read(screen, "tableView", [&](const NSIndexPath& row, UITableViewCell& cell) { ... });
class TableRows {
public:
    using Reader = std::function<void(const NSIndexPath& indexPath, UITableViewCell& cell)>;

    // False when no table has the identifier or it stops moving before its end.
    static bool read(Screen& screen, const std::string& identifier, const Reader& reader);

private:
    static bool swipeToTop(Screen& screen, const std::string& identifier, UITableView& table);
};

}
