#include "core/api/ZAVApiUtil.h"

#include "platform/foundation/SharedInstances.h"

#include <cstdlib>
#include <mutex>

namespace {

constexpr const char* kDefaultServiceBaseUrl = "http://127.0.0.1:9090/KOVAServer/";
constexpr const char* kServiceUrlVariable = "KOVALINE_SERVICE_URL";

// The base address, held as a shared instance so that each test starts from the default.
struct ServiceBaseAddress {
    std::mutex mutex;
    std::string url = initialUrl();

    static std::string initialUrl()
    {
        const char* fromEnvironment = std::getenv(kServiceUrlVariable);
        return fromEnvironment && *fromEnvironment ? fromEnvironment : kDefaultServiceBaseUrl;
    }
};

}

std::string ZAVApiUtil::serviceBaseUrl()
{
    auto address = kovaline::sharedInstance<ServiceBaseAddress>();
    std::lock_guard lock(address->mutex);
    return address->url;
}

void ZAVApiUtil::setServiceBaseUrl(const std::string& url)
{
    auto address = kovaline::sharedInstance<ServiceBaseAddress>();
    std::lock_guard lock(address->mutex);
    address->url = url;
}

std::string ZAVApiUtil::genFullUrl(const std::string& path)
{
    return serviceBaseUrl() + path;
}

ZAVFlow ZAVApiUtil::getFlowWithKFlow(double kFlow)
{
    return ZAVFlow::getFlowWithKFlow(kFlow);
}

std::string ZAVApiUtil::getFlowStringWithKFlow(double kFlow)
{
    return getFlowWithKFlow(kFlow).description();
}
