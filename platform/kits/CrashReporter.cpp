/*
 * Records each installation in a shared Installation instance: the latest identifier replaces any
 * earlier one and the count rises by one per call, so a test can see repeated installs.
 */
#include "platform/kits/CrashReporter.h"

#include "platform/foundation/SharedInstances.h"

namespace kovaline {
namespace {

struct Installation {
    std::optional<std::string> appIdentifier;
    int count = 0;
};

}

void CrashReporter::installWithAppIdentifier(const std::string& appIdentifier)
{
    auto installation = sharedInstance<Installation>();
    installation->appIdentifier = appIdentifier;
    ++installation->count;
}

std::optional<std::string> CrashReporter::installedAppIdentifier()
{
    return sharedInstance<Installation>()->appIdentifier;
}

int CrashReporter::installCount()
{
    return sharedInstance<Installation>()->count;
}

}
