#pragma once

namespace kovaline {

// What the page flow needs of the login screen, whose class belongs to the account screens: its
// mode that proves the ownership of the last logged-in phone after a forgotten pattern.
class LoginScreen {
public:
    virtual ~LoginScreen() = default;

    // Asks for that phone's password, then goes on to setting a new pattern.
    virtual void setAfterForgottenGesture() = 0;
};

}
