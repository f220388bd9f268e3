#pragma once

#include <cstddef>

// A run of UTF-16 units of a text: where it starts and how many units it spans.
struct NSRange {
    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool operator==(const NSRange&) const = default;
};

inline NSRange NSMakeRange(std::size_t location, std::size_t length)
{
    return NSRange{location, length};
}
