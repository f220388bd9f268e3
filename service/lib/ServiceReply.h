#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace kovaline {

// An endpoint's answer, sent as the envelope {"status", "message", "result"}; a reply without a
// result leaves the member out.
struct ServiceReply {
    int status = 0;
    std::string message;
    std::optional<nlohmann::json> result;

    // A refusal: a status of the table with its message and no result.
    static ServiceReply refusal(int status, std::string message) { return { status, std::move(message), std::nullopt }; }

    nlohmann::json envelope() const
    {
        nlohmann::json body { { "status", status }, { "message", message } };
        if (result)
            body["result"] = *result;
        return body;
    }
};

}
