#pragma once

#include "platform/uikit/ModalPanel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIAlertView;

// Hears which button closed an alert; every call is optional.
class UIAlertViewDelegate {
public:
    virtual ~UIAlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(UIAlertView&, long) { }
    virtual void alertViewWillDismissWithButtonIndex(UIAlertView&, long) { }
    virtual void alertViewDidDismissWithButtonIndex(UIAlertView&, long) { }
};

// A platform alert: title, message and buttons (the cancel button first), on screen from
// show until a button is tapped.
class UIAlertView : public kovaline::ModalPanel {
public:
    static std::shared_ptr<UIAlertView> create(std::optional<std::string> title, std::optional<std::string> message,
        std::weak_ptr<UIAlertViewDelegate> delegate, std::optional<std::string> cancelButtonTitle,
        const std::vector<std::string>& otherButtonTitles = {});

    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> message) { message_ = std::move(message); }
    std::weak_ptr<UIAlertViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<UIAlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // The first button that is not the cancel button; -1 when none.
    long firstOtherButtonIndex() const;

    void show();

protected:
    void notifyClicked(long index) override;
    void notifyWillDismiss(long index) override;
    void notifyDidDismiss(long index) override;

private:
    std::optional<std::string> message_;
    std::weak_ptr<UIAlertViewDelegate> delegate_;
};
