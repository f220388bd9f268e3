#pragma once

#include "service/lib/ServiceRequest.h"

#include <cstddef>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace kovaline {

// One request as it came over HTTP, before the service reads it: the request target as sent
// (path and query, still percent-encoded), the headers, and either the body or, for a multipart
// body, its parts in order.
struct ReceivedRequest {
    std::string target;
    std::multimap<std::string, std::string> headers;
    std::string body;
    std::vector<ServiceFile> parts;
};

// Why a request is refused before any endpoint sees it: the HTTP status and a short reason.
struct RequestRefusal {
    int httpStatus = 0;
    std::string reason;
};

// Reads what came over HTTP into the request an endpoint sees, and refuses at the door what no
// endpoint may store: text that is not UTF-8, bodies and parts over their size limits, a path
// that names no endpoint.
//
//     auto read = ServiceRequestReader::read(received);
//     if (auto* refusal = std::get_if<RequestRefusal>(&read))
//         ...answer refusal->httpStatus
class ServiceRequestReader {
public:
    // Far above any real request. A form body: the friend list of an address book of 50,000
    // contacts is about 19 MB. A multipart body: a few avatar pictures.
    static constexpr std::size_t kMaxFormBytes = 32 * 1024 * 1024;
    static constexpr std::size_t kMaxBodyBytes = 8 * 1024 * 1024;
    static constexpr std::size_t kMaxPartBytes = 4 * 1024 * 1024;
    static constexpr std::size_t kMaxParts = 16;

    static constexpr int kBadRequest = 400;
    static constexpr int kNotFound = 404;
    static constexpr int kTooLarge = 413;

    static std::variant<ServiceRequest, RequestRefusal> read(const ReceivedRequest& received);
};

}
