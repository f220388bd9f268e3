#include "core/api/ZAVForcedLogout.h"

#include "platform/foundation/SharedInstances.h"

namespace kovaline {
namespace {

struct Steps {
    ZAVForcedLogout::Alert alert;
    ZAVForcedLogout::LogoutFlow logoutFlow;
};

}

void ZAVForcedLogout::setAlert(Alert alert)
{
    sharedInstance<Steps>()->alert = std::move(alert);
}

void ZAVForcedLogout::setLogoutFlow(LogoutFlow logoutFlow)
{
    sharedInstance<Steps>()->logoutFlow = std::move(logoutFlow);
}

void ZAVForcedLogout::perform(const std::string& message)
{
    auto steps = sharedInstance<Steps>();
    if (steps->alert)
        steps->alert(message);
    if (steps->logoutFlow)
        steps->logoutFlow();
}

}
