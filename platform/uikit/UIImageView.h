#pragma once

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIView.h"

#include <memory>

// A view showing an image, or its highlighted image while highlighted.
class UIImageView : public UIView {
public:
    UIImageView();

    static std::shared_ptr<UIImageView> createWithImage(std::shared_ptr<UIImage> image);

    const std::shared_ptr<UIImage>& image() const { return image_; }
    virtual void setImage(std::shared_ptr<UIImage> image);
    const std::shared_ptr<UIImage>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<UIImage> image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // The image shown now.
    std::shared_ptr<UIImage> displayedImage() const;

    CGSize sizeThatFits(CGSize size) const override;
    void drawRect(const CGRect& rect) override;
    // The shown image by name.
    ScreenText screenText() const override;

private:
    std::shared_ptr<UIImage> image_;
    std::shared_ptr<UIImage> highlightedImage_;
    bool highlighted_ = false;
};
