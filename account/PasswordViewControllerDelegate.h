#pragma once

#include <string>

class PasswordViewController;

// The owner of the trade-password popup: a spending screen that sends the digits with its
// request and tells the popup when they were wrong.
class PasswordViewControllerDelegate {
public:
    virtual ~PasswordViewControllerDelegate() = default;

    // The forgot-password link was tapped.
    virtual void pwdVCDidClickForgetPwd() = 0;
    // The six digits as typed (the client sends their digest).
    virtual void pwdVC(PasswordViewController& controller, const std::string& password) = 0;
};
