/*
 * Holds what a controller's navigation bar shows while that controller is on top: an optional
 * title, an optional custom title view, left and right bar button items, and whether the back
 * button is hidden. Every member is a plain getter or setter; setting a value has no other effect
 * and redraws no bar.
 */
#pragma once

#include "platform/uikit/UIBarButtonItem.h"

#include <memory>
#include <optional>
#include <string>

// What a controller shows in the navigation bar while it is on top: title and bar buttons.
class UINavigationItem {
public:
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    const std::shared_ptr<UIView>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<UIView> view) { titleView_ = std::move(view); }
    const std::shared_ptr<UIBarButtonItem>& leftBarButtonItem() const { return leftBarButtonItem_; }
    void setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item) { leftBarButtonItem_ = std::move(item); }
    const std::shared_ptr<UIBarButtonItem>& rightBarButtonItem() const { return rightBarButtonItem_; }
    void setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item) { rightBarButtonItem_ = std::move(item); }
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides) { hidesBackButton_ = hides; }

private:
    // nullopt means no title was set.
    std::optional<std::string> title_;
    // Null means no custom title view.
    std::shared_ptr<UIView> titleView_;
    std::shared_ptr<UIBarButtonItem> leftBarButtonItem_;
    std::shared_ptr<UIBarButtonItem> rightBarButtonItem_;
    // The back button shows unless this is set.
    bool hidesBackButton_ = false;
};
