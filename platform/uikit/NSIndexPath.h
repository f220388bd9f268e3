#pragma once

#include <compare>

// A row of a table: its section and its row within the section.
struct NSIndexPath {
    long section = 0;
    long row = 0;

    static NSIndexPath indexPathForRow(long row, long section) { return { section, row }; }
    auto operator<=>(const NSIndexPath&) const = default;
};
