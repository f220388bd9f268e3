#pragma once

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UITabBarItem.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <vector>

// The bar of tab buttons at the bottom of a tab bar controller: one button view per item,
// side by side in equal widths, and the image that backs the selected one.
class UITabBar : public UIView {
public:
    static constexpr CGFloat kHeight = 49;

    const std::vector<std::shared_ptr<UITabBarItem>>& items() const { return items_; }
    // Replaces the button views with one per item.
    void setItems(std::vector<std::shared_ptr<UITabBarItem>> items);

    const std::shared_ptr<UIImage>& selectionIndicatorImage() const { return selectionIndicatorImage_; }
    void setSelectionIndicatorImage(std::shared_ptr<UIImage> image) { selectionIndicatorImage_ = std::move(image); }

    void layoutSubviews() override;

private:
    std::vector<std::shared_ptr<UITabBarItem>> items_;
    std::vector<std::shared_ptr<UIView>> buttons_;
    std::shared_ptr<UIImage> selectionIndicatorImage_;
};
