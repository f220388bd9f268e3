/*
 * Holds one tab item's background image, image and optional title for a single control state. A
 * tab item finds these objects by state and falls back to the normal state's object when an image
 * is missing.
 */
#pragma once

#include "platform/foundation/NSObject.h"
#include "platform/uikit/UIImage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// What a tab item shows in one control state (0 normal, 4 selected).
class SharedUtilsTabStateObject : public NSObject {
public:
    // The state is fixed at construction, so an item's search by state always finds the object it
    // appended for that state.
    explicit SharedUtilsTabStateObject(std::uint64_t state) : state_(state) { }

    std::uint64_t state() const { return state_; }
    const std::shared_ptr<UIImage>& backGroundImage() const { return backGroundImage_; }
    void setBackGroundImage(std::shared_ptr<UIImage> image) { backGroundImage_ = std::move(image); }
    const std::shared_ptr<UIImage>& image() const { return image_; }
    void setImage(std::shared_ptr<UIImage> image) { image_ = std::move(image); }
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }

private:
    const std::uint64_t state_;
    std::shared_ptr<UIImage> backGroundImage_;
    std::shared_ptr<UIImage> image_;
    std::optional<std::string> title_;
};
