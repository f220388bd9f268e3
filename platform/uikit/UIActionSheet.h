#pragma once

#include "platform/uikit/ModalPanel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIActionSheet;

// Hears which button closed an action sheet; every call is optional.
class UIActionSheetDelegate {
public:
    virtual ~UIActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(UIActionSheet&, long) { }
    virtual void actionSheetWillDismissWithButtonIndex(UIActionSheet&, long) { }
    virtual void actionSheetDidDismissWithButtonIndex(UIActionSheet&, long) { }
};

// A sheet of choices rising over a view: the destructive button first, then the others, then
// the cancel button; on screen from showInView until a button is tapped.
class UIActionSheet : public kovaline::ModalPanel {
public:
    static std::shared_ptr<UIActionSheet> create(std::optional<std::string> title, std::weak_ptr<UIActionSheetDelegate> delegate,
        std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
        const std::vector<std::string>& otherButtonTitles = {});

    std::weak_ptr<UIActionSheetDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<UIActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }
    long destructiveButtonIndex() const { return destructiveButtonIndex_; }
    void setDestructiveButtonIndex(long index) { destructiveButtonIndex_ = index; }
    // The view the sheet was shown in.
    std::shared_ptr<UIView> hostView() const { return hostView_.lock(); }

    void showInView(const std::shared_ptr<UIView>& view);

protected:
    void notifyClicked(long index) override;
    void notifyWillDismiss(long index) override;
    void notifyDidDismiss(long index) override;

private:
    std::weak_ptr<UIActionSheetDelegate> delegate_;
    long destructiveButtonIndex_ = -1;
    std::weak_ptr<UIView> hostView_;
};
