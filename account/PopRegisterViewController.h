#pragma once

#include "account/RegisterViewController.h"

// The registration form as the root of "RegisterNavigationController", presented over the tabs:
// it closes by dismissing its stack, and its link for users who already have an account leaves
// for the login screen.
class PopRegisterViewController : public RegisterViewController {
public:
    // Dismisses the stack when this is its only screen, else pops this screen.
    void backButtonClicked();
    // Closes as the back button does, then the login screen is presented.
    void onLoginExistClicked() override;
};
