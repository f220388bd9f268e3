#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovaline {

// Reads one member of a service reply object the way the records expect it: numbers may come
// as numbers or numeric texts, a missing member reads as none, 0 or NO, and a member of an
// unexpected shape reads like a missing one. Nothing here throws.
//
//     auto amount = JsonValue::number(element, "flow_number");
//     auto name = JsonValue::text(element, "name");
class JsonValue {
public:
    // The member, or nullptr when `object` is not an object or has no such member.
    static const nlohmann::json* member(const nlohmann::json& object, std::string_view key);

    // A text as it is, a number in its decimal form, a boolean as "1" or "0"; none otherwise.
    static std::optional<std::string> text(const nlohmann::json& object, std::string_view key);
    // The service base address directly followed by the member's text; none without a text.
    static std::optional<std::string> address(const nlohmann::json& object, std::string_view key);

    // A number truncated, or a text's leading sign and digits; saturates at the type's range.
    static int32_t integer(const nlohmann::json& object, std::string_view key);
    static int64_t longLong(const nlohmann::json& object, std::string_view key);
    // A number, or a text's leading decimal number; 0 when there is none or it is not finite.
    static double number(const nlohmann::json& object, std::string_view key);
    // A number is YES when not zero; a text is YES when, after blanks, a sign and leading
    // zeros, it begins with Y, y, T, t or a digit 1 to 9.
    static bool flag(const nlohmann::json& object, std::string_view key);

    // The text forms of a single value, as the members above read them.
    static std::optional<std::string> textOf(const nlohmann::json& value);
    static bool flagOf(const nlohmann::json& value);
    static int64_t longLongOf(const nlohmann::json& value);
    // The leading sign and digits of a text, saturated; 0 when there are none.
    static int64_t longLongOfText(std::string_view text);

    // One record per element of `array` that is an object, in order; other elements are skipped.
    template <class Record>
    static std::vector<std::shared_ptr<Record>> records(const nlohmann::json& array)
    {
        std::vector<std::shared_ptr<Record>> result;
        if (!array.is_array())
            return result;
        for (const auto& element : array) {
            if (element.is_object())
                result.push_back(Record::fromJSON(element));
        }
        return result;
    }
};

}
