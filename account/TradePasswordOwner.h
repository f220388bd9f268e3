#pragma once

#include "account/ForgetPasswordViewController.h"
#include "account/PasswordViewController.h"

#include <memory>

namespace kovaline {

// What every spending screen does with the trade-password popup: shows it over its navigation
// controller, closes it once the spending succeeded, and leaves it for the forgotten-password
// screen. A wrong password is the popup's own business (`showPasswordError`).
//
//     popup_ = TradePasswordOwner::present(self, self);
//     ...                                      // in the spending reply
//     if (code == -204) popup_->showPasswordError();
//     else if (code >= 1) TradePasswordOwner::succeeded(*this);
//     ...                                      // pwdVCDidClickForgetPwd()
//     TradePasswordOwner::forgotPassword(*this);
//
// Spending needs a login with the user password: `allowsSpending` asks for one first.
class TradePasswordOwner {
public:
    static constexpr const char* kScene = "PasswordViewController";
    static constexpr const char* kForgetPasswordScene = "ForgetPasswordViewController";
    static constexpr CGFloat kCornerRadius = 5;
    static constexpr int32_t kWrongPasswordCode = -204;

    // A new popup from the owner's storyboard, sized for the user, faded in over the owner's
    // navigation controller; nil when the owner is not in one.
    static std::shared_ptr<PasswordViewController> present(const std::shared_ptr<UIViewController>& owner,
        std::weak_ptr<PasswordViewControllerDelegate> delegate);
    // True with a login by user password; otherwise the login screen is shown and the answer is
    // false.
    static bool allowsSpending();
    // The spending went through: the wrong-entry count starts again and the popup fades out.
    static void succeeded(UIViewController& owner);
    // The popup fades out, the spending having failed.
    static void dismiss(UIViewController& owner);
    // The two refusals every spending screen answers alike: a wrong password (the popup's warning,
    // the popup stays) and an unknown user (the offer to register). False for any other code.
    static bool answerRefusal(const std::shared_ptr<UIViewController>& owner, int32_t code,
        const std::weak_ptr<PasswordViewController>& popup);
    // The service does not know the user: the offer to register ("马上注册?"). Either answer first
    // closes the popup; "好的" opens the registration, "取消" takes the owner off its stack.
    static void offerRegistration(const std::shared_ptr<UIViewController>& owner);
    // The popup's forgot link was tapped: the popup fades out and the forgotten-password screen,
    // for the trade password, is pushed (animated) onto the owner's navigation controller. The
    // new screen; nil when the owner is not in a navigation controller.
    static std::shared_ptr<ForgetPasswordViewController> forgotPassword(UIViewController& owner);
};

}
