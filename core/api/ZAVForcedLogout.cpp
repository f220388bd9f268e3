#include "core/api/ZAVForcedLogout.h"

#include "platform/foundation/SharedInstances.h"
#include "platform/uikit/UIAlertView.h"
#include "shared_utils/ui/SUAlertUtils.h"

#include <memory>

namespace kovaline {
namespace {

struct Flow {
    ZAVForcedLogout::LogoutFlow logoutFlow;
    // The alert of the last forced log-out; while it is on screen, that log-out is still the one
    // being shown.
    std::weak_ptr<UIAlertView> shownAlert;
};

}

void ZAVForcedLogout::setLogoutFlow(LogoutFlow logoutFlow)
{
    sharedInstance<Flow>()->logoutFlow = std::move(logoutFlow);
}

void ZAVForcedLogout::perform(const std::string& message)
{
    auto state = sharedInstance<Flow>();
    // Replies of several requests of the ended session may arrive together: one alert, one log-out.
    if (auto shown = state->shownAlert.lock(); shown && shown->isVisible())
        return;
    state->shownAlert = SUAlertUtils::alert(message, std::nullopt);
    auto flow = state->logoutFlow;
    if (flow)
        flow();
}

}
