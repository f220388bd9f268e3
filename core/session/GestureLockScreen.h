#pragma once

#include <cstdint>

namespace kovaline {

// The modes of the gesture-lock screen. Any other value behaves as `Unlock`.
enum class GestureLockMode : int32_t {
    Unlock = 0,
    SetAfterRegistration = 1,
    Set = 2,
    Change = 3,
    Delete = 4,
};

// What the page flow needs of the gesture-lock screen, whose class belongs to the account
// screens: its mode, its back button hidden or shown, and whether it follows a login.
class GestureLockScreen {
public:
    virtual ~GestureLockScreen() = default;

    virtual void setType(GestureLockMode type) = 0;
    // Applies to the back button now, or when the screen's view loads when it has not yet.
    virtual void setBackButtonHidden(bool hidden) = 0;
    // Opened right after a login, and whether that login followed a forgotten pattern.
    virtual void setIsAfterLogin(bool after) = 0;
    virtual void setIsAfterForget(bool after) = 0;
};

}
