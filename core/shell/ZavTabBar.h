#pragma once

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITabBar.h"

#include <optional>

// The main tab bar: the selected tab is backed by a solid block of the indicator colour a little
// larger than its button, and every item shows its icons in their own colours with white titles.
class ZavTabBar : public UITabBar {
public:
    const std::optional<UIColor>& selectionIndicatorColor() const { return selectionIndicatorColor_; }
    // Refreshes the indicator image when a button size is already known.
    void setSelectionIndicatorColor(std::optional<UIColor> color);
    // Makes the indicator image for buttons of that size; nothing without a colour or size.
    void zavrefreshSelectionIndicatorImageForItemSize(CGSize size);

    CGSize selectionIndicatorImageSize() const { return selectionIndicatorImageSize_; }

    void layoutSubviews() override;

private:
    CGSize tabButtonSize() const;
    void showItemsInOriginalColours();

    CGSize selectionIndicatorImageSize_;
    std::optional<UIColor> selectionIndicatorColor_;
};
