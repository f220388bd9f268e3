#pragma once

#include <memory>

class LoginNavigationController;
class RegisterNavigationController;
class UIStoryboard;
class UIViewController;
class ZAVTabController;

namespace kovaline {

// The scene builders of the storyboard "Main": the main tab controller (its initial scene) with
// the home screen, the login and registration stacks and the tips, web and terms screens.
class MainStoryboard {
public:
    static constexpr const char* kName = "Main";

    // Containers, made with their children.
    static std::shared_ptr<ZAVTabController> makeTabs(UIStoryboard& storyboard);
    static std::shared_ptr<LoginNavigationController> makeLoginStack(UIStoryboard& storyboard);
    static std::shared_ptr<RegisterNavigationController> makeRegisterStack(UIStoryboard& storyboard);

    // Views of the screens, built when they load.
    static void buildHomeView(UIViewController& owner);
    static void buildTipsView(UIViewController& owner);
    static void buildWebviewView(UIViewController& owner);
    static void buildTermsView(UIViewController& owner);
};

}
