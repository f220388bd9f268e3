#pragma once

class UIViewController;

namespace kovaline {

// The scene builders of the account screens in the storyboard "Main": the login screen (root of
// the login stack), the forgotten-password screen, the registration screen's place, which
// the registration screens take over, the gesture-lock screen and the SMS check before a gesture
// change. The composition root registers them with their segues and
// images.
class AccountScenes {
public:
    static void buildLoginView(UIViewController& owner);
    static void buildForgetPasswordView(UIViewController& owner);
    static void buildRegisterPlaceView(UIViewController& owner);
    static void buildGestureLockView(UIViewController& owner);
    // The SMS check before a gesture change.
    static void buildVerityPhoneView(UIViewController& owner);
};

}
