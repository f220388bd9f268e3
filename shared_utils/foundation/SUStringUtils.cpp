/*
 * Turns JSON values into text, trims blanks, cuts UTF-8 text by byte count on code-point
 * boundaries, and prints doubles without trailing zeros.
 */
#include "shared_utils/foundation/SUStringUtils.h"

#include "platform/foundation/Utf16.h"

#include <nlohmann/json.hpp>

#include <unicode/uchar.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

constexpr int kMaximumDecimals = 100;

// The number as the platform prints a number object: integers in full, doubles in their
// shortest exact form, booleans as 1 and 0.
std::string numberText(const nlohmann::json& number)
{
    if (number.is_boolean())
        return number.get<bool>() ? "1" : "0";
    if (number.is_number_integer())
        return number.dump();
    char buffer[64];
    // to_chars without a format gives the shortest text that reads back as the same double, so 2.0
    // gives "2" and 0.1 gives "0.1".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number.get<double>());
    return std::string(buffer, result.ptr);
}

}

bool SUStringUtils::isStringBlank(const std::optional<std::string>& string)
{
    // Only a missing or empty string is blank; text made only of spaces is not.
    return !string || string->empty();
}

std::optional<std::string> SUStringUtils::getString(const nlohmann::json& object)
{
    if (object.is_null())
        return std::nullopt;
    if (object.is_string())
        return object.get<std::string>();
    if (object.is_number() || object.is_boolean())
        return numberText(object);
    // Arrays and objects become compact JSON, with invalid UTF-8 replaced instead of throwing.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string SUStringUtils::getString(const nlohmann::json& object, const std::string& defaultValue)
{
    return getString(object).value_or(defaultValue);
}

std::optional<std::string> SUStringUtils::trim(const std::optional<std::string>& string)
{
    if (!string)
        return std::nullopt;
    const std::string& text = *string;
    std::size_t begin = 0;
    // Each step decodes one code point; begin stops at the first code point u_isblank rejects, or
    // at the end when all of them are blank.
    for (std::size_t offset = 0; offset < text.size(); begin = offset) {
        if (!u_isblank(static_cast<UChar32>(kovaline::nextCodePoint(text, offset))))
            break;
    }
    std::size_t end = begin;
    for (std::size_t offset = begin; offset < text.size();) {
        // end moves past each non-blank code point, so trailing blanks fall outside the cut, and
        // text that is all blank gives an empty string.
        if (!u_isblank(static_cast<UChar32>(kovaline::nextCodePoint(text, offset))))
            end = offset;
    }
    return text.substr(begin, end - begin);
}

int64_t SUStringUtils::lengthOfFormated(const std::optional<std::string>& string)
{
    // Counts bytes, not characters.
    return string ? static_cast<int64_t>(string->size()) : 0;
}

std::optional<std::string> SUStringUtils::subFormatedstring(const std::optional<std::string>& string,
    int64_t maxLength)
{
    if (!string || maxLength < 0)
        return std::nullopt;
    const std::string& text = *string;
    const auto limit = static_cast<uint64_t>(maxLength);
    std::size_t taken = 0;
    // Whole code points are taken while the byte count stays within maxLength: "añb" with
    // maxLength 2 gives "a", because "ñ" would end at byte 3.
    while (taken < text.size() && taken < limit) {
        std::size_t next = taken;
        kovaline::nextCodePoint(text, next);
        if (next > limit)
            break;
        taken = next;
    }
    return text.substr(0, taken);
}

std::string SUStringUtils::getDoubleStringWithoutMeaninglessZero(double value, int64_t decimalNum)
{
    // The precision is clamped to -1..100; a negative precision prints as if none were given,
    // which means six decimals.
    const int decimals = static_cast<int>(std::clamp<int64_t>(decimalNum, -1, kMaximumDecimals));
    const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string text(static_cast<std::size_t>(std::max(size, 0)) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    text.resize(static_cast<std::size_t>(std::max(size, 0)));
    // Without a '.', the zeros are significant, as in "100" printed with 0 decimals, so they stay.
    // 3.0 with 2 decimals gives "3.00", then "3." and finally "3".
    if (text.find('.') == std::string::npos)
        return text;
    while (text.ends_with('0'))
        text.pop_back();
    if (text.ends_with('.'))
        text.pop_back();
    return text;
}
