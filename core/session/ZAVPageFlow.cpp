/*
 * Drives screen changes from a shared object that holds the root window, the main tab controller
 * and a lazily loaded main storyboard. setAppRootWindow chooses the splash or the guide from the
 * first-run and guided markers. Login, register and gesture-lock scenes come from the main
 * storyboard and are presented modally over the tab controller. Login and logout update the shared
 * session store before screens change. Most steps do nothing when the tab controller, navigation,
 * storyboard or expected screen type is missing.
 */
#include "core/session/ZAVPageFlow.h"

#include "core/session/GestureLockScreen.h"
#include "core/session/LoginScreen.h"
#include "core/session/RedPacketCheck.h"
#include "core/session/ZAVContext.h"
#include "platform/foundation/SharedInstances.h"
#include "shared_utils/ui/SUAlertUtils.h"
#include "shared_utils/ui/SUStoryboardManger.h"
#include "shared_utils/ui/UINavigationController+SUNavigationControllerCategory.h"

using kovaline::GestureLockMode;

namespace {

// These are storyboard identifiers. The first two live in the splash storyboard and the rest in
// the main one; the login scene is a navigation controller, which gestureLockStack relies on.
constexpr const char* kSplashScene = "ZAVSplashViewController";
constexpr const char* kGuideScene = "ZAVGuideViewController";
constexpr const char* kLoginScene = "LoginNavigationController";
constexpr const char* kRegisterScene = "RegisterNavigationController";
constexpr const char* kGestureLockScene = "ZAVGestureLockViewController";
constexpr const char* kLoginFormScene = "LoginViewController";
// showLogin shows this alert text and title to a logged-in user whose login was not full.
constexpr const char* kRandomPasswordAlert = "请使用用户密码重新登录";
constexpr const char* kRandomPasswordAlertTitle = "随机密码登录无权限";

std::shared_ptr<UIViewController> instantiate(const std::shared_ptr<UIStoryboard>& storyboard, const std::string& identifier)
{
    // A missing storyboard yields null, which every caller treats as nothing to show.
    return storyboard ? storyboard->instantiateViewControllerWithIdentifier(identifier) : nullptr;
}

// Pushes the controller once the screen it is has been set up; nothing when it is not that screen.
template <class Screen, class SetUp>
void pushAs(const std::shared_ptr<UIViewController>& controller, const std::shared_ptr<UINavigationController>& navigation, SetUp setUp)
{
    auto screen = std::dynamic_pointer_cast<Screen>(controller);
    if (!screen || !navigation)
        return;
    // setUp runs before the push, so the screen is configured before it appears.
    setUp(*screen);
    navigation->pushViewController(controller, true);
}

}

std::shared_ptr<ZAVPageFlow> ZAVPageFlow::sharedPageflow()
{
    return kovaline::sharedInstance<ZAVPageFlow>();
}

void ZAVPageFlow::setAppRootWindow(std::shared_ptr<UIWindow> window)
{
    appRootWindow_ = std::move(window);
    auto context = ZAVContext::sharedContext();
    // On the first run the code returns before the guide check, so the guide is not shown by this
    // call.
    if (context->firstRunApp()) {
        // The context ignores the argument; any call sets the first-run marker.
        context->setFirstRunApp(true);
        appRootWindow_->setRootViewController(SUStoryboardManger::createViewControllerWithStoryboardName(kSplashStoryboard, kSplashScene));
        return;
    }
    // On later runs the guide appears only while the hasGuided marker is unset.
    if (!context->hasGuided())
        showGuide();
}

void ZAVPageFlow::showGuide()
{
    // The marker is set before anything is shown, even when there is no window, so later launches
    // skip the guide.
    ZAVContext::sharedContext()->setHasGuided(true);
    if (appRootWindow_)
        appRootWindow_->setRootViewController(SUStoryboardManger::createViewControllerWithStoryboardName(kSplashStoryboard, kGuideScene));
}

void ZAVPageFlow::showMian()
{
    if (appRootWindow_)
        appRootWindow_->setRootViewController(mainStoryboard()->instantiateInitialViewController());
}

void ZAVPageFlow::setTabController(std::shared_ptr<kovaline::MainTabController> tabController)
{
    tabController_ = std::move(tabController);
    // The tab controller's own storyboard is adopted, so later scenes come from the same
    // storyboard as the tabs.
    if (tabController_)
        mainStoryboard_ = tabController_->storyboard();
}

std::shared_ptr<UIStoryboard> ZAVPageFlow::mainStoryboard()
{
    // The storyboard is loaded by name only when no tab controller has supplied one.
    if (!mainStoryboard_)
        mainStoryboard_ = UIStoryboard::storyboardWithName(kMainStoryboard);
    return mainStoryboard_;
}

void ZAVPageFlow::showLogin()
{
    auto context = ZAVContext::sharedContext();
    // The alert does not stop the flow: the login scene is presented after it regardless.
    if (context->isLogined() && !context->isFullLogin())
        SUAlertUtils::alert(kRandomPasswordAlert, kRandomPasswordAlertTitle);
    presentOverTabs(newMainScene(kLoginScene));
}

void ZAVPageFlow::showThridPartLogin()
{
    presentOverTabs(newMainScene(kLoginScene));
}

void ZAVPageFlow::showRegisterViewController()
{
    presentOverTabs(newMainScene(kRegisterScene));
}

void ZAVPageFlow::showPatternLockWithType(GestureLockMode type)
{
    // The back button is hidden for every mode except Delete, where it shows.
    presentOverTabs(gestureLockStack(type, type != GestureLockMode::Delete));
}

void ZAVPageFlow::showSetGesture(bool isSet)
{
    // No back-button value is passed, so the scene keeps its own setting; the completion is empty.
    presentOverTabs(gestureLockStack(isSet ? GestureLockMode::Set : GestureLockMode::Change, std::nullopt), [] { });
}

void ZAVPageFlow::pushGestureSetAfterLogin(const std::shared_ptr<UINavigationController>& navigation, bool isAfterForget)
{
    pushAs<kovaline::GestureLockScreen>(newMainScene(kGestureLockScene), navigation, [isAfterForget](auto& lock) {
        lock.setType(GestureLockMode::Set);
        lock.setIsAfterLogin(true);
        lock.setIsAfterForget(isAfterForget);
    });
}

void ZAVPageFlow::pushLoginAfterForgottenGesture(const std::shared_ptr<UINavigationController>& navigation)
{
    pushAs<kovaline::LoginScreen>(newMainScene(kLoginFormScene), navigation, [](auto& login) { login.setAfterForgottenGesture(); });
}

void ZAVPageFlow::loginFlowWithUser(std::shared_ptr<ZAVLoginInfo> user, const std::optional<std::string>& password, bool isFullLogin)
{
    auto context = ZAVContext::sharedContext();
    // setUser comes first and also persists the user's phone as the login phone; the full-login
    // flag follows.
    context->setUser(std::move(user));
    context->setIsFullLogin(isFullLogin);
    // The password is kept only for a full login with a non-empty password. Otherwise an empty
    // string is passed, which changes only the member, so a password already in the keychain stays
    // there.
    bool keepsPassword = isFullLogin && password && !password->empty();
    context->setLoginPwd(keepsPassword ? *password : std::string());
    // The red-packet check runs once the session is filled, and it does nothing until a check is
    // registered.
    kovaline::RedPacketCheck::run();
}

void ZAVPageFlow::changeLoginPassword(const std::string& password)
{
    auto context = ZAVContext::sharedContext();
    // Ignored while no user is logged in.
    if (context->isLogined())
        context->setLoginPwd(password);
}

void ZAVPageFlow::logoutFlow()
{
    auto context = ZAVContext::sharedContext();
    // setUserBank(nullptr) also leaves bankDataWrap as an empty wrap.
    context->setUser(nullptr);
    context->setUserFlows(nullptr);
    context->setUserBank(nullptr);
    // The login phone, the keychain password and the markers stay stored; only session state is
    // cleared.
    context->setIsFullLogin(false);
    context->setHasShowLastMonth(false);
    context->setHasShowRule(false);
    // The contact lists of the contact screens belong to the user who leaves.
    context->cache().clear();
    // The user is already cleared here, so showLogin shows no alert. Tab 0 is then selected and
    // reset beneath the presented login scene.
    showLogin();
    turnToTabByIndex(0);
    if (tabController_)
        tabController_->getNavigationControllerByIndex(0)->popToRootViewControllerAnimated(false);
}

void ZAVPageFlow::turnToTabByIndex(int index)
{
    // An out-of-range index, such as 4 with four tabs, or a negative one is ignored.
    if (!tabController_ || index < 0 || static_cast<size_t>(index) >= tabController_->viewControllers().size())
        return;
    tabController_->setSelectedIndex(static_cast<size_t>(index));
}

std::shared_ptr<UIViewController> ZAVPageFlow::setViewControllerWithName(const std::string& identifier, int tab, bool isRoot,
    const std::shared_ptr<UIStoryboard>& storyboard, bool animated)
{
    // Without a tab controller nothing is instantiated.
    if (!tabController_)
        return nullptr;
    auto navigation = tabController_->getNavigationControllerByIndex(tab);
    auto controller = instantiate(storyboard, identifier);
    // A controller that was built but has no navigation to go into is still returned, unshown.
    if (!navigation || !controller)
        return controller;
    // With isRoot the whole stack becomes this one controller; otherwise the controller is pushed
    // on top.
    if (isRoot)
        navigation->setViewControllers({ controller }, animated);
    else
        navigation->pushViewController(controller, animated);
    return controller;
}

std::shared_ptr<UIViewController> ZAVPageFlow::turnToViewControllerWithName(const std::string& identifier, int tab, bool isRoot,
    const std::shared_ptr<UIStoryboard>& storyboard)
{
    if (!tabController_)
        return nullptr;
    // The scene is built without animation and only then is the tab selected, so the screen is in
    // place when the tab appears.
    auto controller = setViewControllerWithName(identifier, tab, isRoot, storyboard, false);
    turnToTabByIndex(tab);
    return controller;
}

std::shared_ptr<UIViewController> ZAVPageFlow::pushViewControllerWithName(const std::string& identifier,
    const std::shared_ptr<UINavigationController>& navigation, const std::shared_ptr<UIStoryboard>& storyboard, bool animated)
{
    auto controller = instantiate(storyboard, identifier);
    if (controller && navigation)
        navigation->pushViewController(controller, animated);
    return controller;
}

std::shared_ptr<UIViewController> ZAVPageFlow::replaceViewController(const std::shared_ptr<UIViewController>& controller,
    const std::string& identifier, const std::shared_ptr<UINavigationController>& navigation,
    const std::shared_ptr<UIStoryboard>& storyboard, bool animated)
{
    auto replacement = instantiate(storyboard, identifier);
    if (replacement && navigation)
        SUNavigationControllerCategory::replaceViewController(*navigation, controller, replacement, animated);
    return replacement;
}

void ZAVPageFlow::presentOverTabs(const std::shared_ptr<UIViewController>& controller, UIViewController::Completion completion)
{
    // Both are required, and if either is missing nothing is shown and the completion never runs.
    if (tabController_ && controller)
        tabController_->presentViewController(controller, true, std::move(completion));
}

std::shared_ptr<UIViewController> ZAVPageFlow::newMainScene(const std::string& identifier)
{
    return instantiate(mainStoryboard(), identifier);
}

std::shared_ptr<UIViewController> ZAVPageFlow::gestureLockStack(GestureLockMode type, std::optional<bool> hideBackButton)
{
    // The login navigation scene serves as a container: its stack is replaced by the lock screen
    // alone.
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(newMainScene(kLoginScene));
    auto lock = newMainScene(kGestureLockScene);
    auto screen = std::dynamic_pointer_cast<kovaline::GestureLockScreen>(lock);
    // Both scenes must have the expected types; otherwise null is returned, which presentOverTabs
    // ignores.
    if (!navigation || !screen)
        return nullptr;
    screen->setType(type);
    // With no value, the screen keeps its own back-button setting.
    if (hideBackButton)
        screen->setBackButtonHidden(*hideBackButton);
    navigation->setViewControllers({ lock }, false);
    return navigation;
}
