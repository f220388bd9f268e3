/*
 * Draws the selected tab's backing as a solid image sized from the first tab button found among
 * the bar's subviews. The size is remembered so that a later colour change can redraw the image.
 * Every layout pass with items measures again, then sets each item's icons to original rendering
 * and its titles to white.
 */
#include "core/shell/ZavTabBar.h"

#include "shared_utils/ui/SUUiUtils.h"

namespace {

// The platform's private class of the button views of a tab bar.
constexpr const char* kTabButtonClassName = "UITabBarButton";
// How much larger than its button the block behind the selected tab is.
constexpr CGFloat kIndicatorExtraWidth = 4;
constexpr CGFloat kIndicatorExtraHeight = 1;

}

void ZavTabBar::setSelectionIndicatorColor(std::optional<UIColor> color)
{
    selectionIndicatorColor_ = std::move(color);
    // A zero size means no button has been measured yet; the next layoutSubviews makes the image.
    if (selectionIndicatorImageSize_ != CGSizeZero)
        zavrefreshSelectionIndicatorImageForItemSize(selectionIndicatorImageSize_);
}

void ZavTabBar::zavrefreshSelectionIndicatorImageForItemSize(CGSize size)
{
    // When skipped, the stored size is left unchanged, so a zero measurement keeps the previous
    // size.
    if (!selectionIndicatorColor_ || size == CGSizeZero)
        return;
    selectionIndicatorImageSize_ = size;
    // For example, a 76x49 button gives an 80x50 indicator image.
    CGSize imageSize { size.width + kIndicatorExtraWidth, size.height + kIndicatorExtraHeight };
    setSelectionIndicatorImage(SUUiUtils::getImageWithColor(*selectionIndicatorColor_, imageSize));
}

void ZavTabBar::layoutSubviews()
{
    UITabBar::layoutSubviews();
    // With no items there are no buttons to measure or recolour.
    if (items().empty())
        return;
    zavrefreshSelectionIndicatorImageForItemSize(tabButtonSize());
    showItemsInOriginalColours();
}

CGSize ZavTabBar::tabButtonSize() const
{
    for (const auto& subview : subviews()) {
        // Buttons are found by class name, and the first match supplies the size; with no match
        // the result is zero, which the refresh ignores.
        if (subview->className() == kTabButtonClassName)
            return subview->bounds().size;
    }
    return CGSizeZero;
}

void ZavTabBar::showItemsInOriginalColours()
{
    for (const auto& item : items()) {
        if (item->image())
            item->setImage(item->image()->imageWithRenderingMode(UIImageRenderingMode::AlwaysOriginal));
        if (item->selectedImage())
            item->setSelectedImage(item->selectedImage()->imageWithRenderingMode(UIImageRenderingMode::AlwaysOriginal));
        // This sets white titles for the normal state only.
        item->setTitleTextAttributes({ UIColor::whiteColor() }, UIControlStateNormal);
    }
}
