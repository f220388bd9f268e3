#pragma once

class UIViewController;

namespace kovaline {

// The scene builders of the account screens in the storyboard "Main": the login screen (root of
// the login stack), the forgotten-password screen, the registration screen's place, which
// the registration screens take over, and the gesture-lock screen. The composition root registers them with their segues and
// images.
class AccountScenes {
public:
    static void buildLoginView(UIViewController& owner);
    static void buildForgetPasswordView(UIViewController& owner);
    static void buildRegisterPlaceView(UIViewController& owner);
    static void buildGestureLockView(UIViewController& owner);
};

}
