#pragma once

#include "platform/uikit/UITabBarItem.h"
#include "platform/uikit/UIView.h"

#include <memory>

// The tab bar's own view of one item, laid out by the bar; known to others only by class name.
// A finger lifted on it chooses its item.
class UITabBarButton : public UIView {
public:
    const std::shared_ptr<UITabBarItem>& item() const { return item_; }
    void setItem(std::shared_ptr<UITabBarItem> item) { item_ = std::move(item); }

    void touchesBegan(const UITouch&) override { }
    void touchesEnded(const UITouch& touch) override;
    // The item's title, and whether it is the selected one.
    ScreenText screenText() const override;

private:
    std::shared_ptr<UITabBarItem> item_;
};
