#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace kovaline {

// Why a request failed: a non-zero code in the platform's style, a text for people and a detail
// dictionary for logs.
struct HttpError {
    static constexpr int kUnknown = -1;
    static constexpr int kTimedOut = -1001;
    static constexpr int kCannotFindHost = -1003;
    static constexpr int kCannotConnectToHost = -1004;
    static constexpr int kNetworkConnectionLost = -1005;
    static constexpr int kBadServerResponse = -1011;
    static constexpr int kCannotDecodeContentData = -1016;
    static constexpr int kDataLengthExceedsMaximum = -1103;
    static constexpr int kJsonParseError = 3840;

    static HttpError make(int code, std::string description, const std::string& url);

    int code = kUnknown;
    std::string localizedDescription;
    // "description", "url" and, for a bad status, "statusCode".
    nlohmann::json userInfo = nlohmann::json::object();
};

}
