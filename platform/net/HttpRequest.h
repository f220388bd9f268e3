#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kovaline {

// Named text values of a form, in the order the caller keeps them.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

// One file of a multipart body.
struct HttpFilePart {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string data;
};

// How the client reads a reply body that passed the status and type checks.
enum class HttpBodyReading {
    Json, // the body must be JSON; anything else fails with HttpError::kJsonParseError
    Raw,  // the body is handed over as bytes
    // The body is handed over as bytes, and parsed as JSON when it is JSON; a body that is not
    // leaves the JSON null, which is no failure.
    JsonIfAny,
};

// One request as the HTTP client sends it (a POST, or a GET of a picture): address, headers,
// body, time-out, the reply types it accepts and how it reads the reply.
//
//     auto request = HttpRequest::formPost(url, {{"phone", "13300000001"}});
//     request.timeoutSeconds = 15;
//     request.acceptedContentTypes = {"application/json", "text/json"};
struct HttpRequest {
    static constexpr double kDefaultTimeoutSeconds = 60;

    // A form-encoded body: name=value pairs in ascending order of name, joined by "&". The client
    // encodes it on its own thread, so that a large form costs the caller nothing.
    static HttpRequest formPost(std::string url, HttpFields fields);
    // A GET of the address that accepts any reply type and hands the body over as bytes.
    static HttpRequest get(std::string url);
    // A multipart body with the fields first and then the files.
    static HttpRequest multipartPost(std::string url, HttpFields fields, std::vector<HttpFilePart> files);
    // The form body of the fields, as formPost sends it.
    static std::string formBody(const HttpFields& fields);
    // The reply types a JSON reader accepts when the caller names none.
    static std::vector<std::string> jsonContentTypes();

    std::string url;
    bool isGet = false;
    HttpFields headers;
    std::string contentType;
    std::string body;
    // The fields of a form whose body is still to be encoded.
    std::optional<HttpFields> formFields;
    bool multipart = false;
    HttpFields multipartFields;
    std::vector<HttpFilePart> files;
    double timeoutSeconds = kDefaultTimeoutSeconds;
    // Media types ("application/json") a reply may carry; empty accepts any.
    std::vector<std::string> acceptedContentTypes = jsonContentTypes();
    HttpBodyReading reading = HttpBodyReading::Json;
};

}
