#pragma once

#include <functional>
#include <string>

namespace kovaline {

// How the service client reaches the screens when the service ends a session: the libraries
// that own the alert and the log-out flow fill them in; until then that step is skipped.
//
//     ZAVForcedLogout::setLogoutFlow([] { ZAVPageFlow::sharedPageflow()->logoutFlow(); });
class ZAVForcedLogout {
public:
    using Alert = std::function<void(const std::string& message)>;
    using LogoutFlow = std::function<void()>;

    static void setAlert(Alert alert);
    static void setLogoutFlow(LogoutFlow logoutFlow);

    // Shows the message (no title), then runs the log-out flow.
    static void perform(const std::string& message);
};

}
