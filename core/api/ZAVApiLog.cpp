/*
 * Masks secret values for the service client's DEBUG lines: names are checked against a fixed
 * list, JSON is copied with those members replaced, and reply bodies are parsed before masking.
 */
#include "core/api/ZAVApiLog.h"

#include "platform/foundation/JsonText.h"
#include "shared_utils/log/SULog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string_view>

namespace kovaline {
namespace {

// Matched by exact, case-sensitive name, so "Password" is not masked.
constexpr std::array<std::string_view, 14> kSecretFields { "password", "loginpassword", "verificationcode", "yan",
    "pattern", "gesture", "new_gesture", "trans_token", "trade_pwd", "token", "event_session", "session_id",
    "imissession", "session" };

}

void ZAVApiLog::debug(const std::string& operation, const std::string& message)
{
    SULog::logLevel(kLevel, fmt::format("ZAVApi ({})", operation), "{}", message);
}

bool ZAVApiLog::isOn()
{
    return SULog::wouldLog(kLevel);
}

bool ZAVApiLog::isSecretField(const std::string& name)
{
    return std::find(kSecretFields.begin(), kSecretFields.end(), name) != kSecretFields.end();
}

// Returns a new value: arrays and objects are rebuilt recursively, and other values come back as
// they are.
nlohmann::json ZAVApiLog::masked(const nlohmann::json& value)
{
    if (value.is_array()) {
        auto copy = nlohmann::json::array();
        for (const auto& element : value)
            copy.push_back(masked(element));
        return copy;
    }
    if (!value.is_object())
        return value;
    auto copy = nlohmann::json::object();
    for (const auto& [name, member] : value.items())
        copy[name] = isSecretField(name) ? nlohmann::json(kMask) : masked(member);
    return copy;
}

nlohmann::json ZAVApiLog::masked(const HttpFields& fields)
{
    auto object = nlohmann::json::object();
    for (const auto& [name, value] : fields)
        object[name] = isSecretField(name) ? std::string(kMask) : value;
    return object;
}

std::string ZAVApiLog::maskedBody(const std::optional<std::string>& body)
{
    if (!body)
        return "(null)";
    auto parsed = JsonText::read(*body);
    // A body that does not parse as JSON is returned unmasked.
    return parsed.is_discarded() ? *body : JsonText::write(masked(parsed));
}

}
