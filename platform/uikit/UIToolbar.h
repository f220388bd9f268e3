#pragma once

#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <vector>

enum class UIBarStyle { Default, Black };

// A bar of bar-button items, left to right; keyboards show one above them as an input
// accessory view.
class UIToolbar : public UIView {
public:
    UIBarStyle barStyle() const { return barStyle_; }
    void setBarStyle(UIBarStyle style) { barStyle_ = style; }
    const std::vector<std::shared_ptr<UIBarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items) { items_ = std::move(items); }

private:
    UIBarStyle barStyle_ = UIBarStyle::Default;
    std::vector<std::shared_ptr<UIBarButtonItem>> items_;
};
