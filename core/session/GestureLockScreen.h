#pragma once

namespace kovaline {

// What the page flow needs of the gesture-lock screen, whose class belongs to the account
// screens: its mode, and its back button hidden or shown.
class GestureLockScreen {
public:
    virtual ~GestureLockScreen() = default;

    // 0 unlock (also any value above 4), 1 set after registration, 2 set, 3 change, 4 delete.
    virtual void setType(int type) = 0;
    // Applies to the back button now, or when the screen's view loads when it has not yet.
    virtual void setBackButtonHidden(bool hidden) = 0;
};

}
