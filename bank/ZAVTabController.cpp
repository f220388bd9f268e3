/*
 * The main tab controller: it registers itself with the page flow when its view loads, colours the
 * bar's selection indicator, and acts as its own tab delegate. A tab change opens the login screen
 * instead when there is no login, or when the chosen stack holds the settings screen without
 * hasLogin.
 */
#include "bank/ZAVTabController.h"

#include "account/UserSettingViewController.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/ZAVTheme.h"
#include "core/shell/ZavTabBar.h"

#include <algorithm>

void ZAVTabController::loadView()
{
    kovaline::MainTabController::loadView();
    // Lets the page flow reach this controller to switch tabs and show screens.
    ZAVPageFlow::sharedPageflow()->setTabController(sharedAs<ZAVTabController>());
}

void ZAVTabController::viewDidLoad()
{
    kovaline::MainTabController::viewDidLoad();
    if (auto bar = std::dynamic_pointer_cast<ZavTabBar>(tabBar()))
        bar->setSelectionIndicatorColor(ZAVTheme::sharedTheme()->ZAVBlue());
    // Being its own delegate is what routes tab taps through
    // tabBarControllerShouldSelectViewController.
    setDelegate(sharedAs<ZAVTabController>());
}

std::shared_ptr<UINavigationController> ZAVTabController::getNavigationControllerByIndex(int index)
{
    const auto& tabs = viewControllers();
    // A negative or too large index gives nullptr, as does a tab that is not a navigation
    // controller.
    if (index < 0 || static_cast<size_t>(index) >= tabs.size())
        return nullptr;
    return std::dynamic_pointer_cast<UINavigationController>(tabs[static_cast<size_t>(index)]);
}

bool ZAVTabController::tabBarControllerShouldSelectViewController(UITabBarController& tabBarController, UIViewController& chosen)
{
    auto context = ZAVContext::sharedContext();
    bool isShown = tabBarController.selectedViewController().get() == &chosen;
    // Re-tapping the shown tab passes without isLogined. Any tab whose stack holds
    // UserSettingViewController needs hasLogin, even when it is already shown.
    bool refused = (!context->isLogined() && !isShown) || (!context->hasLogin() && holdsSettingsScreen(chosen));
    if (refused)
        ZAVPageFlow::sharedPageflow()->showLogin();
    return !refused;
}

bool ZAVTabController::holdsSettingsScreen(UIViewController& controller)
{
    auto* navigation = dynamic_cast<UINavigationController*>(&controller);
    if (!navigation)
        return false;
    const auto& stack = navigation->viewControllers();
    return std::any_of(stack.begin(), stack.end(),
        [](const auto& screen) { return std::dynamic_pointer_cast<UserSettingViewController>(screen) != nullptr; });
}
