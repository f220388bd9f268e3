#pragma once

#include "platform/uikit/UIEdgeInsets.h"
#include "platform/uikit/UIImageView.h"
#include "shared_utils/ui/SUBaseView.h"
#include "shared_utils/ui/SharedUtilsTabBarDelegate.h"
#include "shared_utils/ui/SharedUtilsTabItem.h"

#include <memory>
#include <vector>

// A tab bar of its own look: one control per item side by side (with margins and insets),
// optional line images and a background view. A touch on a tab selects its item unless the
// delegate refuses.
class SharedUtilsTabBar : public SUBaseView {
public:
    void onUiInit() override;
    void onUiLayout() override;

    const std::vector<std::shared_ptr<SharedUtilsTabItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<SharedUtilsTabItem>> items);
    std::shared_ptr<SharedUtilsTabItem> selectItem() const { return selectItem_.lock(); }
    void setSelectItem(const std::shared_ptr<SharedUtilsTabItem>& item);
    std::shared_ptr<SharedUtilsTabBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<SharedUtilsTabBarDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<UIImage>& lineImage() const { return lineImage_; }
    void setLineImage(std::shared_ptr<UIImage> image);
    float itemMargin() const { return itemMargin_; }
    void setItemMargin(float margin) { itemMargin_ = margin; }
    const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);
    const UIEdgeInsets& itemInset() const { return itemInset_; }
    void setItemInset(const UIEdgeInsets& inset);

    std::shared_ptr<SharedUtilsTabItem> itemForControl(const UIControl& control) const;
    // A tab's touch-down.
    void controlTap(UIControl& control);
    // Places the items' controls.
    void layoutItems();

private:
    void adjustLineImages(long difference);

    std::vector<std::shared_ptr<SharedUtilsTabItem>> items_;
    std::weak_ptr<SharedUtilsTabItem> selectItem_;
    std::weak_ptr<SharedUtilsTabBarDelegate> delegate_;
    std::shared_ptr<UIImage> lineImage_;
    float itemMargin_ = 0;
    std::shared_ptr<UIView> backgroundView_;
    UIEdgeInsets itemInset_;
    std::shared_ptr<UIView> contentView_;
    std::vector<std::shared_ptr<UIImageView>> lineImageViews_;
};
