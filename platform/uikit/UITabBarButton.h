#pragma once

#include "platform/uikit/UITabBarItem.h"
#include "platform/uikit/UIView.h"

#include <memory>

// The tab bar's own view of one item, laid out by the bar; known to others only by class name.
class UITabBarButton : public UIView {
public:
    const std::shared_ptr<UITabBarItem>& item() const { return item_; }
    void setItem(std::shared_ptr<UITabBarItem> item) { item_ = std::move(item); }

private:
    std::shared_ptr<UITabBarItem> item_;
};
