#pragma once

class SharedUtilsTabBar;
class SharedUtilsTabItem;

#include <optional>

// Decides on and hears the tab chosen on a SharedUtilsTabBar; every call is optional.
class SharedUtilsTabBarDelegate {
public:
    virtual ~SharedUtilsTabBarDelegate() = default;
    // false keeps the selection; nullopt: no answer.
    virtual std::optional<bool> suTabBarShouldDidSelectItem(SharedUtilsTabBar&, SharedUtilsTabItem&) { return std::nullopt; }
    virtual void suTabBarDidSelectItem(SharedUtilsTabBar&, SharedUtilsTabItem&) { }
};
