#pragma once

#include <string>

namespace kovaline {

// The bank screens' storyboard segues to drawing data out and to giving data, which need a login
// with the user password.
class SpendingSegues {
public:
    static constexpr const char* kDrawSegue = "segue_draw_data";
    static constexpr const char* kSendSegue = "segue_send_data";

    // Whether the segue may go on. A spending segue after a login by SMS random password opens
    // the login screen instead (with the page flow's warning) and is refused.
    static bool allows(const std::string& identifier);
};

}
