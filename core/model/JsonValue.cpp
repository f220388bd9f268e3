/*
 * Converts members of parsed reply objects into texts, integers, doubles and flags without
 * throwing. Each keyed reader first looks the member up with `member`, which gives nullptr when it
 * is missing. It then hands that pointer to a converter: `integerOf` clamps numbers and parses
 * texts with `leadingInteger`, and `doubleOf` parses texts with `leadingDouble`. `flagOf` reads
 * texts with `textFlag` and everything else through `doubleOf`.
 */
#include "core/model/JsonValue.h"

#include "core/model/ServiceAddress.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kovaline {

namespace {

std::string_view skipBlanks(std::string_view text)
{
    // The six C-locale blank characters are skipped; any other character ends the skip.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n'
                             || text.front() == '\r' || text.front() == '\f' || text.front() == '\v'))
        text.remove_prefix(1);
    return text;
}

// The leading sign and digits of a text, saturated at the limits of T.
template <class T>
T leadingInteger(std::string_view text)
{
    text = skipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    T value = 0;
    for (char c : text) {
        // Digits end at the first other character: "12kb" reads 12, while "", "-" and "kb" read 0.
        if (c < '0' || c > '9')
            break;
        const int digit = c - '0';
        // A negative number is built downward so that T's minimum, which is larger in magnitude
        // than the maximum, can be reached. For int32_t and "-2147483648", after -214748364 the
        // bound (min + 8) / 10 is -214748364, so the last digit fits. With a last digit of 9 the
        // bound is -214748363, so the minimum is returned.
        if (negative) {
            if (value < (std::numeric_limits<T>::min() + digit) / 10)
                return std::numeric_limits<T>::min();
            value = value * 10 - digit;
        } else {
            if (value > (std::numeric_limits<T>::max() - digit) / 10)
                return std::numeric_limits<T>::max();
            value = value * 10 + digit;
        }
    }
    return value;
}

// The longest leading decimal number of a text; 0 when there is none or it overflows.
double leadingDouble(std::string_view text)
{
    text = skipBlanks(text);
    bool negative = false;
    // The sign is taken here because from_chars accepts no leading '+'.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A digit or a point must follow the sign, so texts such as "inf" or "nan", which from_chars
    // would accept, read 0.
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.'))
        return 0;
    double value = 0;
    // from_chars reads the longest number prefix, so "1.5e3kb" gives 1500; a value outside
    // double's range reports an error and reads 0.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc() || !std::isfinite(value))
        return 0;
    return negative ? -value : value;
}

template <class T>
T saturated(double value)
{
    // NaN reads 0. The limits are compared as doubles, and everything at or past them goes to the
    // limit, so the cast only sees values inside the range: 1e20 gives INT64_MAX for int64_t, and
    // 3.7 gives 3.
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (value >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

template <class T>
T integerOf(const nlohmann::json* value)
{
    if (!value)
        return 0;
    if (value->is_string())
        return leadingInteger<T>(value->get_ref<const std::string&>());
    if (value->is_boolean())
        return value->get<bool>() ? 1 : 0;
    // Unsigned is tested before signed because nlohmann also reports unsigned numbers as integers,
    // and reading one above INT64_MAX as int64_t would not give its value.
    if (value->is_number_unsigned()) {
        const auto number = value->get<uint64_t>();
        return number > static_cast<uint64_t>(std::numeric_limits<T>::max()) ? std::numeric_limits<T>::max()
                                                                              : static_cast<T>(number);
    }
    if (value->is_number_integer()) {
        const auto number = value->get<int64_t>();
        if (number < static_cast<int64_t>(std::numeric_limits<T>::min()))
            return std::numeric_limits<T>::min();
        if (number > static_cast<int64_t>(std::numeric_limits<T>::max()))
            return std::numeric_limits<T>::max();
        return static_cast<T>(number);
    }
    if (value->is_number_float())
        return saturated<T>(value->get<double>());
    // Null, arrays and objects read 0.
    return 0;
}

double doubleOf(const nlohmann::json* value)
{
    if (!value)
        return 0;
    if (value->is_string())
        return leadingDouble(value->get_ref<const std::string&>());
    if (value->is_boolean())
        return value->get<bool>() ? 1 : 0;
    if (value->is_number()) {
        const double number = value->get<double>();
        // is_number also covers integers, so a large integer reads as the nearest double.
        return std::isfinite(number) ? number : 0;
    }
    return 0;
}

bool textFlag(std::string_view text)
{
    text = skipBlanks(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    // Leading zeros after the sign are dropped: "-007" reads YES, while "0", "-0", "000", "no" and
    // "false" read NO.
    while (!text.empty() && text.front() == '0')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const char c = text.front();
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::string floatText(double value)
{
    char buffer[64];
    // Without a format, to_chars writes the shortest text that reads back to the same double: 0.1
    // gives "0.1" and 1.0 gives "1".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return "0";
    return std::string(buffer, end);
}

}

const nlohmann::json* JsonValue::member(const nlohmann::json& object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> JsonValue::textOf(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>() ? "1" : "0";
    if (value.is_number_unsigned())
        return std::to_string(value.get<uint64_t>());
    if (value.is_number_integer())
        return std::to_string(value.get<int64_t>());
    if (value.is_number_float())
        return floatText(value.get<double>());
    return std::nullopt;
}

bool JsonValue::flagOf(const nlohmann::json& value)
{
    if (value.is_string())
        return textFlag(value.get_ref<const std::string&>());
    // Non-texts go through `doubleOf`: true, 2 or 0.5 give YES; false, 0, null, arrays and objects
    // give NO.
    return doubleOf(&value) != 0;
}

int64_t JsonValue::longLongOfText(std::string_view text)
{
    return leadingInteger<int64_t>(text);
}

std::optional<std::string> JsonValue::text(const nlohmann::json& object, std::string_view key)
{
    const auto* value = member(object, key);
    return value ? textOf(*value) : std::nullopt;
}

std::optional<std::string> JsonValue::address(const nlohmann::json& object, std::string_view key)
{
    const auto path = text(object, key);
    if (!path)
        return std::nullopt;
    return ServiceAddress::fullUrl(*path);
}

int32_t JsonValue::integer(const nlohmann::json& object, std::string_view key)
{
    return integerOf<int32_t>(member(object, key));
}

int64_t JsonValue::longLong(const nlohmann::json& object, std::string_view key)
{
    return integerOf<int64_t>(member(object, key));
}

int64_t JsonValue::longLongOf(const nlohmann::json& value)
{
    return integerOf<int64_t>(&value);
}

double JsonValue::number(const nlohmann::json& object, std::string_view key)
{
    return doubleOf(member(object, key));
}

bool JsonValue::flag(const nlohmann::json& object, std::string_view key)
{
    const auto* value = member(object, key);
    return value && flagOf(*value);
}

}
