#pragma once

#include "platform/uikit/UIButton.h"
#include "shared_utils/ui/SUBaseViewController.h"

#include <memory>

// The home screen, root of the first tab. For now it offers the login button while nobody is
// logged in; the gauges, the phone line and the action carousel come with the home screens.
class HomeViewController : public SUBaseViewController {
public:
    std::shared_ptr<UIButton> btnLogin() const { return btnLogin_.lock(); }
    void setBtnLogin(const std::shared_ptr<UIButton>& button) { btnLogin_ = button; }

    // The login button shows exactly while nobody is logged in.
    void viewWillAppear(bool animated) override;
    void onLoginClicked(UIControl& sender);

private:
    std::weak_ptr<UIButton> btnLogin_;
};
