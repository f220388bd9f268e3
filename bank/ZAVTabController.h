#pragma once

#include "core/session/MainTabController.h"
#include "platform/uikit/UITabBarController.h"

#include <memory>

// The main tab controller, the initial scene of "Main": tabs 0 home, 1 data bank, 2 usable
// data, 3 settings, each a navigation controller. It registers itself with the page flow when
// its view loads, gives its tab bar, when it is the brand tab bar, the brand colour, and guards
// the user's tab choices: without a logged-in user only the tab shown may be chosen again, and a
// tab holding the settings screen needs a login made on the login screen or automatically.
class ZAVTabController : public kovaline::MainTabController, public UITabBarControllerDelegate {
public:
    static constexpr int kTabCount = 4;

    void loadView() override;
    void viewDidLoad() override;
    // The tab's navigation controller; nil for an index outside the tabs.
    std::shared_ptr<UINavigationController> getNavigationControllerByIndex(int index) override;

    // The tab guard; asks for a login where it refuses.
    bool tabBarControllerShouldSelectViewController(UITabBarController& tabBarController, UIViewController& chosen) override;

private:
    static bool holdsSettingsScreen(UIViewController& controller);
};
