#include "core/api/ZAVForcedLogout.h"

#include "platform/foundation/SharedInstances.h"
#include "shared_utils/ui/SUAlertUtils.h"

namespace kovaline {
namespace {

struct Flow {
    ZAVForcedLogout::LogoutFlow logoutFlow;
};

}

void ZAVForcedLogout::setLogoutFlow(LogoutFlow logoutFlow)
{
    sharedInstance<Flow>()->logoutFlow = std::move(logoutFlow);
}

void ZAVForcedLogout::perform(const std::string& message)
{
    SUAlertUtils::alert(message, std::nullopt);
    auto flow = sharedInstance<Flow>()->logoutFlow;
    if (flow)
        flow();
}

}
