#pragma once

#include "platform/uikit/UITextField.h"
#include "shared_utils/ui/SUBaseViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The screen on which the logged-in user changes the nickname: one field of at most seven
// characters and a confirm button; the new nickname goes to the service and, once accepted, to
// the session's user.
class ChangeNickNameViewController : public SUBaseViewController, public UITextFieldDelegate {
public:
    struct Outlets {
        std::weak_ptr<UITextField> tfNickName;
    };
    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    void viewDidLoad() override;

    void onSureClicked(UIControl& sender);
    bool textField(UITextField& textField, NSRange range, const std::string& replacement) override;

private:
    void nickNameChanged(const std::string& nickName, int32_t code, const std::optional<std::string>& message);
    void goBack();

    Outlets outlets_;
};
