#pragma once

#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIImageView.h"

#include <memory>

// The control of one tab on a SharedUtilsTabBar: a background image filling it and an image
// centred on it, each made when first needed.
class SharedUtilsTabItemControl : public UIControl {
public:
    // Made on first read, below everything else.
    std::shared_ptr<UIImageView> backGroundImageView();
    // Made on first read; each new image sizes it to the image and centres it.
    std::shared_ptr<UIImageView> imageView();
    bool backGroundImageAppear() const { return backGroundImageView_ != nullptr; }
    bool imageViewAppear() const { return imageView_ != nullptr; }

    void layoutSubviews() override;
    // The image view took a new image.
    void imageViewDidChangeImage();

private:
    std::shared_ptr<UIImageView> backGroundImageView_;
    std::shared_ptr<UIImageView> imageView_;
};
