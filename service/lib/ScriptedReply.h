#pragma once

#include "service/lib/ServiceReply.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace kovaline {

// How the stand-in service answers one request of an endpoint instead of, or on top of, its
// handler: another envelope, a body sent as it is, an HTTP status, a content type, a delay, or a
// connection dropped before the reply is complete.
//
//     service.scriptNext("login", ScriptedReply::withStatus(206, "会话状态错误"));
//     service.scriptNext("login", ScriptedReply::afterDelay(2));
struct ScriptedReply {
    static ScriptedReply withEnvelope(nlohmann::json envelope);
    static ScriptedReply withStatus(int status, std::string message = "", std::optional<nlohmann::json> result = {});
    static ScriptedReply withBody(std::string body, std::string contentType);
    static ScriptedReply withHttpStatus(int httpStatus);
    static ScriptedReply withContentType(std::string contentType);
    static ScriptedReply afterDelay(double seconds);
    static ScriptedReply droppedConnection();

    std::optional<nlohmann::json> envelope;
    std::optional<std::string> body;
    std::optional<std::string> contentType;
    int httpStatus = 200;
    double delaySeconds = 0;
    bool dropConnection = false;
};

}
