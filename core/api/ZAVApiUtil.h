#pragma once

#include "core/model/ZAVFlow.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class UIImage;

// Service addresses and the texts the screens show for service values.
class ZAVApiUtil {
public:
    // The service's base address (ServiceAddress) directly followed by a relative path, nothing added.
    static std::string genFullUrl(const std::string& path);
    // An endpoint's address: the base address and the name, then "/" without parameters, or
    // "/" and each parameter (percent-encoded, "null" when empty) for each one given.
    static std::string genFullUrl(const std::string& name, const std::optional<std::vector<std::optional<std::string>>>& params);
    // "null" for no text or an empty one.
    static std::string replaceNilToNull(const std::optional<std::string>& text);
    // The value read from the JSON text; none for no text, and none with a console line when
    // the text is not JSON.
    static std::optional<nlohmann::json> dictionaryWithJsonString(const std::optional<std::string>& text);

    // The login-password rule: six to eight letters, digits or @!#$%^&*.~, no character four
    // times in a row, no "aaabbb" or "aabbcc" runs, and no rising, falling or alternating run.
    static bool checkPassword(const std::string& password);
    static bool isPwdOk(const std::string& password);
    // The run check: NO for texts such as 123456, abcdef, 654321 or 121212.
    static bool isPwdOk2(const std::string& password);

    // A data amount in kilobytes and its display text (1536 gives "1.5MB").
    static ZAVFlow getFlowWithKFlow(double kFlow);
    static std::string getFlowStringWithKFlow(double kFlow);
    // A service date written yyyymmdd as "year-month-day" without leading zeros (2015-1-5).
    static std::string getDateFromApiDate(int64_t date);
    // Seconds of a lock as whole hours, a part hour counting whole from two hours up; "0.5"
    // under half an hour, else "1" below two hours.
    static std::string getHoursFromSeconds(double seconds);
    // The default avatar picture; nil when the resource is missing.
    static std::shared_ptr<UIImage> defaultHeader();
};
