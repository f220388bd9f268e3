#pragma once

#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>

// Blank tests, trimming, byte-length cuts and number texts without meaningless zeros.
class SUStringUtils {
public:
    // Blank: no text, or a text of length 0; a text of blanks is not blank.
    static bool isStringBlank(const std::optional<std::string>& string);
    // Any value: blank unless it is a non-empty text.
    template <std::same_as<nlohmann::json> Json>
    static bool isStringBlank(const Json& object)
    {
        return !object.is_string() || object.template get_ref<const std::string&>().empty();
    }
    static bool isStringNotBlank(const std::optional<std::string>& string) { return !isStringBlank(string); }
    template <std::same_as<nlohmann::json> Json>
    static bool isStringNotBlank(const Json& object)
    {
        return !isStringBlank(object);
    }

    // Nothing for null; otherwise the value's text (a number in its decimal form).
    static std::optional<std::string> getString(const nlohmann::json& object);
    static std::string getString(const nlohmann::json& object, const std::string& defaultValue);

    // Without leading and trailing horizontal blanks (tabs included); line breaks stay.
    static std::optional<std::string> trim(const std::optional<std::string>& string);

    // Bytes of the UTF-8 form; 0 for no text.
    static int64_t lengthOfFormated(const std::optional<std::string>& string);
    // The longest leading part whose UTF-8 form fits in `maxLength` bytes, whole characters only
    // (an emoji counts 4 bytes); nothing for no text or a negative maximum.
    static std::optional<std::string> subFormatedstring(const std::optional<std::string>& string, int64_t maxLength);

    // The number with that many decimals (2 by default), trailing zeros and a trailing point cut.
    static std::string getDoubleStringWithoutMeaninglessZero(double value, int64_t decimalNum = 2);
};
