#pragma once

#include <map>
#include <string>
#include <vector>

namespace kovaline {

// One file of a multipart request.
struct ServiceFile {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string data;
};

// One request as an endpoint sees it: the endpoint name, the path segments after it, the
// headers and the form fields.
struct ServiceRequest {
    std::string endpoint;
    std::vector<std::string> pathSegments;
    std::multimap<std::string, std::string> headers;
    std::map<std::string, std::string> fields;
    std::vector<ServiceFile> files;

    // The field's value, or the empty text when it was not sent.
    std::string field(const std::string& name) const
    {
        auto found = fields.find(name);
        return found == fields.end() ? std::string() : found->second;
    }
};

}
