/*
 * Holds the service base address in one shared instance, guarded by a mutex so that `baseUrl` and
 * `setBaseUrl` called on different threads take turns. `fullUrl` reads the address once and
 * appends the path to it.
 */
#include "core/model/ServiceAddress.h"

#include "platform/foundation/SharedInstances.h"

#include <cstdlib>
#include <mutex>

namespace kovaline {
namespace {

constexpr const char* kDefaultBaseUrl = "http://127.0.0.1:9090/KOVAServer/";
constexpr const char* kBaseUrlVariable = "KOVALINE_SERVICE_URL";

// The base address, held as a shared instance so that each test starts from the default.
struct BaseAddress {
    std::mutex mutex;
    std::string url = initialUrl();

    static std::string initialUrl()
    {
        // An unset or empty variable falls back to the built-in default address.
        const char* fromEnvironment = std::getenv(kBaseUrlVariable);
        return fromEnvironment && *fromEnvironment ? fromEnvironment : kDefaultBaseUrl;
    }
};

}

std::string ServiceAddress::baseUrl()
{
    auto address = sharedInstance<BaseAddress>();
    std::lock_guard lock(address->mutex);
    return address->url;
}

void ServiceAddress::setBaseUrl(const std::string& url)
{
    auto address = sharedInstance<BaseAddress>();
    std::lock_guard lock(address->mutex);
    address->url = url;
}

std::string ServiceAddress::fullUrl(const std::string& path)
{
    return baseUrl() + path;
}

}
