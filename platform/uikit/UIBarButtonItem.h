#pragma once

#include "platform/uikit/UIControl.h"

#include <memory>
#include <optional>
#include <string>

// A button of a navigation bar: a title or a custom view, with a target and action.
class UIBarButtonItem : public NSObject {
public:
    using Action = std::function<void(NSObject& target, UIBarButtonItem& sender)>;

    static std::shared_ptr<UIBarButtonItem> itemWithTitle(std::string title, const std::shared_ptr<NSObject>& target, Action action);
    static std::shared_ptr<UIBarButtonItem> itemWithCustomView(std::shared_ptr<UIView> view);

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    const std::shared_ptr<UIView>& customView() const { return customView_; }
    // A tap: the action, or, for a custom control, its touch-up-inside.
    void tap();

private:
    std::optional<std::string> title_;
    std::shared_ptr<UIView> customView_;
    std::weak_ptr<NSObject> target_;
    Action action_;
};
