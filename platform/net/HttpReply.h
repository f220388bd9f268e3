#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace kovaline {

// What came back for one request: status, media type and body; the body read as JSON when the
// request asked for JSON and the reply passed every check.
struct HttpReply {
    // 0 when no reply arrived.
    long statusCode = 0;
    // The media type without parameters ("application/json"), empty when none was sent.
    std::string contentType;
    // The body text; none when no reply arrived.
    std::optional<std::string> body;
    nlohmann::json json;
};

}
