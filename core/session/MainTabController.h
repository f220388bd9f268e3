#pragma once

#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITabBarController.h"

#include <memory>

namespace kovaline {

// What the page flow needs of the main tab controller, whose class belongs to the home screens:
// its tabs are navigation controllers, reached by index.
class MainTabController : public UITabBarController {
public:
    // The navigation controller of the tab; the index must lie within the tabs.
    virtual std::shared_ptr<UINavigationController> getNavigationControllerByIndex(int index) = 0;
};

}
