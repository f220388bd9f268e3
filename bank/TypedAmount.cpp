/*
 * Reads the leading number of typed text: blanks and one sign are stripped, a digit or a point
 * then a digit must follow, and from_chars reads as far as it can. cutDecimal truncates that value
 * and clamps it to the int64 range.
 */
#include "bank/TypedAmount.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace kovaline {
namespace {

// The text after leading blanks and one sign, and whether that sign was a minus.
std::string_view unsignedPart(std::string_view text, bool& negative)
{
    // Only space, tab and newline count as blanks. A second sign stays in place and fails the
    // number check, so "+-5" reads as 0.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n'))
        text.remove_prefix(1);
    negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    return text;
}

bool startsWithNumber(std::string_view text)
{
    if (text.empty())
        return false;
    bool digit = text.front() >= '0' && text.front() <= '9';
    // A lone point, or a point before a non-digit, is not a number, so "." and ".x" read as 0.
    bool pointDigit = text.size() > 1 && text.front() == '.' && text[1] >= '0' && text[1] <= '9';
    return digit || pointDigit;
}

}

double TypedAmount::decimal(const std::string& text)
{
    bool negative = false;
    auto digits = unsignedPart(text, negative);
    if (!startsWithNumber(digits))
        return 0;
    double value = 0;
    // from_chars stops at the first character that cannot extend the number, so "15.5MB" gives
    // 15.5. An out-of-range value sets an error and reads as 0.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
    if (error != std::errc() || !std::isfinite(value))
        return 0;
    return negative ? -value : value;
}

int64_t TypedAmount::cutDecimal(const std::string& text)
{
    // 2^63 is the first double past the range; every double below it converts exactly.
    constexpr double kEdge = 9223372036854775808.0;
    // trunc cuts toward zero: "-7.9" gives -7 and "15.5" gives 15.
    double value = std::trunc(decimal(text));
    if (value >= kEdge)
        return std::numeric_limits<int64_t>::max();
    if (value < -kEdge)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

}
