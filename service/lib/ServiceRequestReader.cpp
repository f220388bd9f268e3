/*
 * Turns a received HTTP request into a ServiceRequest in a fixed order: size limits first, then
 * the path after /KOVAServer/ split into the endpoint and its segments, then fields from the
 * query, a form body and multipart parts, and last a UTF-8 check over all the decoded text. Fields
 * are added with emplace, so a name from the query wins over the same name in the body, and either
 * wins over a multipart field. Any failure returns a RequestRefusal that carries the HTTP status
 * to answer with.
 */
#include "service/lib/ServiceRequestReader.h"

#include "platform/foundation/Utf16.h"

#include <strings.h>

#include <algorithm>
#include <optional>

namespace kovaline {
namespace {

constexpr std::string_view kPathPrefix = "/KOVAServer/";
constexpr std::string_view kFormType = "application/x-www-form-urlencoded";

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Returns -1 for any character that is not a hex digit, which decoded reads as "no escape".
    return -1;
}

// Percent escapes decoded; a "%" that starts no escape stays as it is. In form values "+" is a blank.
std::string decoded(std::string_view text, bool plusIsBlank)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A '%' needs two hex digits after it: "%41" becomes 'A', while "%4" or "%zz" stays as
        // written.
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            // Path segments are decoded with plusIsBlank off, so a '+' in a path stays a '+'.
            out += plusIsBlank && c == '+' ? ' ' : c;
        }
    }
    return out;
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Every separator ends a piece, so "a&&b" gives three pieces with an empty middle one, and an
    // empty text gives one empty piece.
    for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// Fields of a form text ("a=1&b=2"); the first of two fields with one name is kept.
void addFormFields(std::string_view form, std::map<std::string, std::string>& fields)
{
    if (form.empty())
        return;
    for (auto pair : split(form, '&')) {
        // Empty pieces from "&&" or a trailing '&' are skipped.
        if (pair.empty())
            continue;
        const auto equals = pair.find('=');
        auto name = decoded(pair.substr(0, equals), true);
        // A pair with no '=' becomes a field with an empty value: "a" gives a="".
        auto value = equals == std::string_view::npos ? std::string() : decoded(pair.substr(equals + 1), true);
        fields.emplace(std::move(name), std::move(value));
    }
}

std::string headerValue(const std::multimap<std::string, std::string>& headers, std::string_view name)
{
    for (const auto& [key, value] : headers) {
        // The name must match in full, ignoring case; the first match in the map's order is
        // returned.
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0)
            return value;
    }
    return {};
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

bool allUtf8(const ServiceRequest& request)
{
    const auto valid = [](const std::string& text) { return isValidUtf8(text); };
    return valid(request.endpoint) && std::all_of(request.pathSegments.begin(), request.pathSegments.end(), valid)
        && std::all_of(request.fields.begin(), request.fields.end(),
            [&](const auto& field) { return valid(field.first) && valid(field.second); })
        && std::all_of(request.files.begin(), request.files.end(), [&](const ServiceFile& file) {
               // Only the names and content type of a file are checked; file data may hold any
               // bytes.
               return valid(file.name) && valid(file.fileName) && valid(file.contentType);
           });
}

std::optional<RequestRefusal> sizeRefusal(const ReceivedRequest& received)
{
    // The body and every part count toward one total.
    std::size_t total = received.body.size();
    for (const auto& part : received.parts) {
        if (part.data.size() > ServiceRequestReader::kMaxPartBytes)
            return RequestRefusal { ServiceRequestReader::kTooLarge, "a part is larger than its limit" };
        total += part.data.size();
    }
    if (received.parts.size() > ServiceRequestReader::kMaxParts)
        return RequestRefusal { ServiceRequestReader::kTooLarge, "too many parts" };
    // Without parts the total is held to the form limit; with parts, body and parts together are
    // held to the smaller multipart limit.
    if (total > (received.parts.empty() ? ServiceRequestReader::kMaxFormBytes : ServiceRequestReader::kMaxBodyBytes))
        return RequestRefusal { ServiceRequestReader::kTooLarge, "the body is larger than its limit" };
    return std::nullopt;
}

}

std::variant<ServiceRequest, RequestRefusal> ServiceRequestReader::read(const ReceivedRequest& received)
{
    if (auto refusal = sizeRefusal(received))
        return *refusal;
    const std::string_view target = received.target;
    const auto question = target.find('?');
    // With no '?', substr keeps the whole target as the path.
    const auto path = target.substr(0, question);
    if (!path.starts_with(kPathPrefix))
        return RequestRefusal { kNotFound, "no such endpoint" };
    auto segments = split(path.substr(kPathPrefix.size()), '/');
    ServiceRequest request;
    // split always returns at least one piece, so front is there; the target "/KOVAServer/" alone
    // gives an empty endpoint and a 404.
    request.endpoint = decoded(segments.front(), false);
    if (request.endpoint.empty())
        return RequestRefusal { kNotFound, "no such endpoint" };
    // "/KOVAServer/login/" has no segments after the endpoint; a trailing "/" adds none.
    if (segments.size() > 1 && segments.back().empty())
        segments.pop_back();
    for (auto segment = segments.begin() + 1; segment != segments.end(); ++segment)
        request.pathSegments.push_back(decoded(*segment, false));
    request.headers = received.headers;
    if (question != std::string_view::npos)
        addFormFields(target.substr(question + 1), request.fields);
    // The prefix match lets a Content-Type such as "application/x-www-form-urlencoded;
    // charset=UTF-8" through; a body of any other type is not read as fields.
    if (startsWithNoCase(headerValue(received.headers, "Content-Type"), kFormType))
        addFormFields(received.body, request.fields);
    for (const auto& part : received.parts) {
        // A part without a file name becomes a field, and it is kept only if no query or body
        // field already has that name.
        if (part.fileName.empty())
            request.fields.emplace(part.name, part.data);
        else
            request.files.push_back(part);
    }
    // The check runs after decoding, so a percent escape that yields bytes that are not UTF-8 is
    // refused as well.
    if (!allUtf8(request))
        return RequestRefusal { kBadRequest, "text that is not UTF-8" };
    return request;
}

}
