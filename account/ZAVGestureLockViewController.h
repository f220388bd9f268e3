#pragma once

#include "core/session/GestureLockScreen.h"
#include "platform/uikit/UIButton.h"
#include "shared_utils/ui/SUBaseViewController.h"

#include <memory>
#include <optional>

// The gesture-lock screen in one of its modes. For now it holds the mode and the back button;
// the pattern pad comes with the account screens.
class ZAVGestureLockViewController : public SUBaseViewController, public kovaline::GestureLockScreen {
public:
    void setType(kovaline::GestureLockMode type) override { type_ = type; }
    kovaline::GestureLockMode type() const { return type_; }
    void setBackButtonHidden(bool hidden) override;
    // Opened by the login screen right after a login, and whether that login followed a
    // forgotten pattern.
    bool isAfterLogin() const { return isAfterLogin_; }
    void setIsAfterLogin(bool after) { isAfterLogin_ = after; }
    bool isAfterForget() const { return isAfterForget_; }
    void setIsAfterForget(bool after) { isAfterForget_ = after; }

    // The back button outlet; nil until the view has loaded.
    std::shared_ptr<UIButton> backButtonItem() const { return backButtonItem_.lock(); }
    void setBackButtonItem(const std::shared_ptr<UIButton>& button) { backButtonItem_ = button; }

    void viewDidLoad() override;
    // Pops the screen when it is not alone in its stack, else dismisses the stack.
    void onBackClicked(UIControl& sender);

private:
    kovaline::GestureLockMode type_ = kovaline::GestureLockMode::Unlock;
    bool isAfterLogin_ = false;
    bool isAfterForget_ = false;
    // Kept for a view that loads after the page flow decided.
    std::optional<bool> backButtonHidden_;
    std::weak_ptr<UIButton> backButtonItem_;
};
