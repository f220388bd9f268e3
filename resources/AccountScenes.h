#pragma once

class UIViewController;

namespace kovaline {

// The scene builders of the account screens in the storyboard "Main": the login screen (root of
// the login stack), the forgotten-password screen, the registration screens (pushed, and the root
// of the registration stack), the change-password screen, the gesture-lock screen and the SMS
// check before a gesture change. The composition root registers them with their segues and
// images.
class AccountScenes {
public:
    static void buildLoginView(UIViewController& owner);
    static void buildForgetPasswordView(UIViewController& owner);
    // The registration form of both screens; the root of the registration stack adds its back
    // button.
    static void buildRegisterView(UIViewController& owner);
    static void buildPopRegisterView(UIViewController& owner);
    static void buildChangePwdView(UIViewController& owner);
    static void buildGestureLockView(UIViewController& owner);
    // The SMS check before a gesture change.
    static void buildVerityPhoneView(UIViewController& owner);
};

}
