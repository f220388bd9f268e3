#pragma once

#include "core/model/ZAVFlow.h"

#include <string>

// Service addresses and the texts the screens show for service values.
class ZAVApiUtil {
public:
    // The base address of every service endpoint and of every picture path a reply carries,
    // ending in "/". It is KOVALINE_SERVICE_URL when set, else the address the application
    // ships with, until `setServiceBaseUrl` replaces it.
    static std::string serviceBaseUrl();
    static void setServiceBaseUrl(const std::string& url);

    // The base address directly followed by a relative path, nothing added.
    static std::string genFullUrl(const std::string& path);

    // A data amount in kilobytes and its display text (1536 gives "1.5MB").
    static ZAVFlow getFlowWithKFlow(double kFlow);
    static std::string getFlowStringWithKFlow(double kFlow);
};
