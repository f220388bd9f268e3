/*
 * number yields a value only when std::from_chars reads the whole text as a decimal long long, so
 * "7x", " 7", "+7", empty or overflowing text gives none.
 */
#include "service/lib/ServiceValues.h"

#include <charconv>

namespace kovaline {

std::optional<long long> ServiceValues::number(const std::string& text)
{
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

const char* ServiceValues::flagText(bool flag)
{
    return flag ? "1" : "0";
}

}
