/*
 * Builds the three kinds of request the client sends, and encodes form bodies. Each factory starts
 * from the defaults of HttpRequest, a JSON-reading request that accepts the JSON reply types, and
 * changes only what its kind needs. formBody is the encoding that a form request's stored fields
 * go through later.
 */
#include "platform/net/HttpRequest.h"

#include "platform/net/PercentEncoding.h"

#include <algorithm>

namespace kovaline {

HttpRequest HttpRequest::formPost(std::string url, HttpFields fields)
{
    HttpRequest request;
    request.url = std::move(url);
    request.contentType = "application/x-www-form-urlencoded; charset=utf-8";
    request.formFields = std::move(fields);
    return request;
}

HttpRequest HttpRequest::get(std::string url)
{
    HttpRequest request;
    request.url = std::move(url);
    request.isGet = true;
    request.acceptedContentTypes.clear();
    request.reading = HttpBodyReading::Raw;
    return request;
}

HttpRequest HttpRequest::multipartPost(std::string url, HttpFields fields, std::vector<HttpFilePart> files)
{
    HttpRequest request;
    request.url = std::move(url);
    request.multipart = true;
    request.multipartFields = std::move(fields);
    request.files = std::move(files);
    return request;
}

std::string HttpRequest::formBody(const HttpFields& fields)
{
    HttpFields sorted = fields;
    // A stable sort by name alone keeps repeated names in the caller's order: {b=2, a=x y, a=1}
    // gives a=x%20y&a=1&b=2.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string body;
    for (const auto& [name, value] : sorted) {
        if (!body.empty())
            body += '&';
        body += PercentEncoding::formName(name) + '=' + PercentEncoding::formValue(value);
    }
    return body;
}

std::vector<std::string> HttpRequest::jsonContentTypes()
{
    return { "application/json", "text/json", "text/javascript" };
}

}
