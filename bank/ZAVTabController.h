#pragma once

#include "core/session/MainTabController.h"

#include <memory>

// The main tab controller, the initial scene of "Main": tabs 0 home, 1 data bank, 2 usable
// data, 3 settings, each a navigation controller. It registers itself with the page flow when
// its view loads, and gives its tab bar, when it is the brand tab bar, the brand colour.
class ZAVTabController : public kovaline::MainTabController {
public:
    static constexpr int kTabCount = 4;

    void loadView() override;
    void viewDidLoad() override;
    std::shared_ptr<UINavigationController> getNavigationControllerByIndex(int index) override;
};
