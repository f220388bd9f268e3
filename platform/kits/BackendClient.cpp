/*
 * Stores the credentials in a shared Credentials instance, whose fields are both empty until the
 * first initialisation; a later call replaces both. isInitialized looks only at the identifier,
 * and hasClientKey compares against an optional, so it is false before any key was given.
 */
#include "platform/kits/BackendClient.h"

#include "platform/foundation/SharedInstances.h"

namespace kovaline {
namespace {

struct Credentials {
    std::optional<std::string> applicationId;
    std::optional<std::string> clientKey;
};

}

void BackendClient::initializeWithApplicationId(const std::string& applicationId, const std::string& clientKey)
{
    auto credentials = sharedInstance<Credentials>();
    credentials->applicationId = applicationId;
    credentials->clientKey = clientKey;
}

std::optional<std::string> BackendClient::applicationId()
{
    return sharedInstance<Credentials>()->applicationId;
}

bool BackendClient::isInitialized()
{
    return sharedInstance<Credentials>()->applicationId.has_value();
}

bool BackendClient::hasClientKey(const std::string& clientKey)
{
    return sharedInstance<Credentials>()->clientKey == clientKey;
}

}
