#pragma once

class UIViewController;

namespace kovaline {

// The scene builders of the account screens in the storyboard "Main": the login screen (root of
// the login stack), the forgotten-password screen and the registration screen's place, which
// the registration screens take over. The composition root registers them with their segues and
// images.
class AccountScenes {
public:
    static void buildLoginView(UIViewController& owner);
    static void buildForgetPasswordView(UIViewController& owner);
    static void buildRegisterPlaceView(UIViewController& owner);
};

}
