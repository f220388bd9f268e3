#pragma once

#include <functional>
#include <string>

namespace kovaline {

// The forced log-out of a session the service ended: the alert, then the log-out flow, which the
// composition root fills in with the page flow's (until then that step is skipped).
//
//     ZAVForcedLogout::setLogoutFlow([] { ZAVPageFlow::sharedPageflow()->logoutFlow(); });
class ZAVForcedLogout {
public:
    using LogoutFlow = std::function<void()>;

    static void setLogoutFlow(LogoutFlow logoutFlow);

    // Shows the message (no title), then runs the log-out flow; nothing while the alert of an
    // earlier forced log-out is still on screen.
    static void perform(const std::string& message);
};

}
