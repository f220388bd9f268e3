#pragma once

#include <string>

namespace kovaline {

// The base address of the operator service, ending in "/": every endpoint address and every
// picture path that a reply carries start from it. It is KOVALINE_SERVICE_URL when set, else the
// address the application ships with, until `setBaseUrl` replaces it.
//
//     ServiceAddress::setBaseUrl("http://127.0.0.1:9090/KOVAServer/");
//     ServiceAddress::fullUrl("images/app_logo.jpg");   // http://127.0.0.1:9090/KOVAServer/images/app_logo.jpg
class ServiceAddress {
public:
    static std::string baseUrl();
    static void setBaseUrl(const std::string& url);
    // The base address directly followed by a relative path, nothing added between them.
    static std::string fullUrl(const std::string& path);
};

}
