#pragma once

#include "platform/foundation/NSObject.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImage.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

// One tab of a tab bar: its title, its image and the image shown while selected.
class UITabBarItem : public NSObject {
public:
    // The part of a title's text attributes that the bar honours.
    struct TextAttributes {
        std::optional<UIColor> foregroundColor;
    };

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    const std::shared_ptr<UIImage>& image() const { return image_; }
    void setImage(std::shared_ptr<UIImage> image) { image_ = std::move(image); }
    const std::shared_ptr<UIImage>& selectedImage() const { return selectedImage_; }
    void setSelectedImage(std::shared_ptr<UIImage> image) { selectedImage_ = std::move(image); }

    void setTitleTextAttributes(TextAttributes attributes, UIControlState state) { titleTextAttributes_[state] = std::move(attributes); }
    // Empty attributes for a state never set.
    TextAttributes titleTextAttributesForState(UIControlState state) const;

private:
    std::optional<std::string> title_;
    std::shared_ptr<UIImage> image_;
    std::shared_ptr<UIImage> selectedImage_;
    std::map<UIControlState, TextAttributes> titleTextAttributes_;
};
