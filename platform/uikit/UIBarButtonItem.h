#pragma once

#include "platform/uikit/UIControl.h"

#include <memory>
#include <optional>
#include <string>

class UIImage;

enum class UIBarButtonItemStyle { Plain, Bordered, Done };

// A button of a navigation bar or toolbar: a title, an image or a custom view, with a target
// and action; or the flexible space that spreads a toolbar's items.
class UIBarButtonItem : public NSObject {
public:
    using Action = std::function<void(NSObject& target, UIBarButtonItem& sender)>;

    static std::shared_ptr<UIBarButtonItem> itemWithTitle(std::string title, const std::shared_ptr<NSObject>& target, Action action);
    static std::shared_ptr<UIBarButtonItem> itemWithTitle(std::string title, UIBarButtonItemStyle style,
        const std::shared_ptr<NSObject>& target, Action action);
    static std::shared_ptr<UIBarButtonItem> itemWithImage(std::shared_ptr<UIImage> image, UIBarButtonItemStyle style,
        const std::shared_ptr<NSObject>& target, Action action);
    static std::shared_ptr<UIBarButtonItem> itemWithCustomView(std::shared_ptr<UIView> view);
    static std::shared_ptr<UIBarButtonItem> flexibleSpace();

    UIBarButtonItemStyle style() const { return style_; }
    bool isFlexibleSpace() const { return flexibleSpace_; }
    const std::shared_ptr<UIImage>& image() const { return image_; }
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    const std::shared_ptr<UIView>& customView() const { return customView_; }
    // A tap: the action, or, for a custom control, its touch-up-inside.
    void tap();

private:
    UIBarButtonItemStyle style_ = UIBarButtonItemStyle::Plain;
    bool flexibleSpace_ = false;
    std::shared_ptr<UIImage> image_;
    std::optional<std::string> title_;
    std::shared_ptr<UIView> customView_;
    std::weak_ptr<NSObject> target_;
    Action action_;
};
