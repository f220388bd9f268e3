#pragma once

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UITabBarItem.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <vector>

class UITabBar;

// Hears the user's choice of an item on a tab bar.
class UITabBarDelegate {
public:
    virtual ~UITabBarDelegate() = default;
    virtual void tabBarDidSelectItem(UITabBar&, UITabBarItem&) { }
};

// The bar of tab buttons at the bottom of a tab bar controller: one button view per item,
// side by side in equal widths, the selected item and the image that backs it. A finger lifted
// on a button tells the delegate.
class UITabBar : public UIView {
public:
    static constexpr CGFloat kHeight = 49;

    const std::vector<std::shared_ptr<UITabBarItem>>& items() const { return items_; }
    // Replaces the button views with one per item.
    void setItems(std::vector<std::shared_ptr<UITabBarItem>> items);
    const std::shared_ptr<UITabBarItem>& selectedItem() const { return selectedItem_; }
    void setSelectedItem(std::shared_ptr<UITabBarItem> item) { selectedItem_ = std::move(item); }
    std::weak_ptr<UITabBarDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<UITabBarDelegate> delegate) { delegate_ = std::move(delegate); }
    // The user's tap on an item's button.
    void selectItemByUser(const std::shared_ptr<UITabBarItem>& item);

    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }

    const std::shared_ptr<UIImage>& selectionIndicatorImage() const { return selectionIndicatorImage_; }
    void setSelectionIndicatorImage(std::shared_ptr<UIImage> image) { selectionIndicatorImage_ = std::move(image); }

    void layoutSubviews() override;

private:
    std::vector<std::shared_ptr<UITabBarItem>> items_;
    std::vector<std::shared_ptr<UIView>> buttons_;
    std::shared_ptr<UIImage> selectionIndicatorImage_;
    std::shared_ptr<UITabBarItem> selectedItem_;
    bool translucent_ = true;
    std::weak_ptr<UITabBarDelegate> delegate_;
};
