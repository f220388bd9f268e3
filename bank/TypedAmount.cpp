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
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
    if (error != std::errc() || !std::isfinite(value))
        return 0;
    return negative ? -value : value;
}

int64_t TypedAmount::whole(const std::string& text)
{
    bool negative = false;
    auto digits = unsignedPart(text, negative);
    size_t length = 0;
    while (length < digits.size() && digits[length] >= '0' && digits[length] <= '9')
        ++length;
    uint64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + length, value);
    constexpr auto kMost = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (error == std::errc::result_out_of_range || value > kMost)
        return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    auto magnitude = static_cast<int64_t>(value);
    return negative ? -magnitude : magnitude;
}

}
