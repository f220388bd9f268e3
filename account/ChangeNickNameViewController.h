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
    void viewDidLoad() override;

    void onSureClicked(UIControl& sender);
    bool textField(UITextField& textField, NSRange range, const std::string& replacement) override;

    void setTfNickName(const std::shared_ptr<UITextField>& field) { tfNickName_ = field; }

private:
    void nickNameChanged(const std::string& nickName, int32_t code, const std::optional<std::string>& message);
    void goBack();

    std::weak_ptr<UITextField> tfNickName_;
};
