#pragma once

#include "core/session/GestureLockScreen.h"
#include "core/session/MainTabController.h"
#include "platform/foundation/NSObject.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIWindow.h"

#include <memory>
#include <optional>
#include <string>

class ZAVLoginInfo;

// The one navigation object: the window's root through the first run (splash, guide, main
// screen), the login, registration and gesture-lock screens presented over the main tab
// controller, the ends of every login and log-out, and scenes opened by identifier.
//
//     ZAVPageFlow::sharedPageflow()->pushViewControllerWithName("DataRecordViewController",
//         navigationController(), storyboard(), true);
class ZAVPageFlow : public NSObject {
public:
    static constexpr const char* kSplashStoryboard = "Splash";
    static constexpr const char* kMainStoryboard = "Main";

    static std::shared_ptr<ZAVPageFlow> sharedPageflow();

    // Keeps the window, whose root is the main scene, and shows the splash or the guide in its
    // place while the first run has not finished them.
    void setAppRootWindow(std::shared_ptr<UIWindow> window);
    const std::shared_ptr<UIWindow>& appRootWindow() const { return appRootWindow_; }
    void showGuide();
    void showMian();

    void setTabController(std::shared_ptr<kovaline::MainTabController> tabController);
    const std::shared_ptr<kovaline::MainTabController>& tabController() const { return tabController_; }
    // "Main" until the tab controller gave its own.
    std::shared_ptr<UIStoryboard> mainStoryboard();
    void setMainStoryboard(std::shared_ptr<UIStoryboard> storyboard) { mainStoryboard_ = std::move(storyboard); }

    // Presentations over the tab controller; nothing is presented before it registered.
    void showLogin();
    void showThridPartLogin();
    void showRegisterViewController();
    void showPatternLockWithType(kovaline::GestureLockMode type);
    void showSetGesture(bool isSet);
    // Pushes on the navigation the gesture set-up that follows a login, and whether that login
    // followed a forgotten pattern; nothing without the navigation.
    void pushGestureSetAfterLogin(const std::shared_ptr<UINavigationController>& navigation, bool isAfterForget);
    // Pushes on the navigation the login that proves the ownership of the phone after a forgotten
    // pattern; nothing without the navigation.
    void pushLoginAfterForgottenGesture(const std::shared_ptr<UINavigationController>& navigation);

    // The end of every login and of every log-out.
    void loginFlowWithUser(std::shared_ptr<ZAVLoginInfo> user, const std::optional<std::string>& password, bool isFullLogin);
    void changeLoginPassword(const std::string& password);
    void logoutFlow();

    // Tabs and scenes by identifier; nil (and nothing done) without a registered tab controller.
    void turnToTabByIndex(int index);
    std::shared_ptr<UIViewController> setViewControllerWithName(const std::string& identifier, int tab, bool isRoot,
        const std::shared_ptr<UIStoryboard>& storyboard, bool animated);
    std::shared_ptr<UIViewController> turnToViewControllerWithName(const std::string& identifier, int tab, bool isRoot,
        const std::shared_ptr<UIStoryboard>& storyboard);
    std::shared_ptr<UIViewController> pushViewControllerWithName(const std::string& identifier,
        const std::shared_ptr<UINavigationController>& navigation, const std::shared_ptr<UIStoryboard>& storyboard, bool animated);
    // The new scene in place of the controller; nil when the storyboard has no such scene.
    std::shared_ptr<UIViewController> replaceViewController(const std::shared_ptr<UIViewController>& controller,
        const std::string& identifier, const std::shared_ptr<UINavigationController>& navigation,
        const std::shared_ptr<UIStoryboard>& storyboard, bool animated);

private:
    void presentOverTabs(const std::shared_ptr<UIViewController>& controller, UIViewController::Completion completion = nullptr);
    std::shared_ptr<UIViewController> newMainScene(const std::string& identifier);
    // The login navigation holding only the lock screen in the mode; the back button is left as
    // the screen has it when no choice is given.
    std::shared_ptr<UIViewController> gestureLockStack(kovaline::GestureLockMode type, std::optional<bool> hideBackButton);

    std::shared_ptr<UIWindow> appRootWindow_;
    std::shared_ptr<kovaline::MainTabController> tabController_;
    std::shared_ptr<UIStoryboard> mainStoryboard_;
};
