#pragma once

#include "platform/net/HttpRequest.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace kovaline {

// The service client's log lines: DEBUG lines of the logger tagged "ZAVApi (<operation>)". Values of secret
// fields (passwords, codes, patterns, trade passwords, tokens, sessions) are masked in the text
// of a line; requests and replies themselves are never changed.
class ZAVApiLog {
public:
    static constexpr int kLevel = 1;
    static constexpr const char* kMask = "******";

    static void debug(const std::string& operation, const std::string& message);
    // Whether a debug line would be written: lines that copy a whole reply are built only then.
    static bool isOn();

    // The value with every secret member masked, at any depth.
    static nlohmann::json masked(const nlohmann::json& value);
    // Request fields as a masked object.
    static nlohmann::json masked(const HttpFields& fields);
    // A reply body: masked when it is JSON, as it is otherwise; "(null)" without a body.
    static std::string maskedBody(const std::optional<std::string>& body);

    static bool isSecretField(const std::string& name);
};

}
