#pragma once

#include "account/SmsCodeButton.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "shared_utils/ui/SUBaseViewController.h"

#include <memory>
#include <optional>
#include <string>

// The SMS check before the gesture pattern is replaced or removed: a code sent to the logged-in
// user's phone proves that the user holds it; then the gesture-lock screen opens in set mode, or,
// in delete mode, the stored pattern is deleted.
//
//     auto check = storyboard->instantiateViewControllerWithIdentifier("VerityPhonePwdViewController");
//     check->setDeleteMode(true);   // before the view loads
class VerityPhonePwdViewController : public SUBaseViewController, public UITextFieldDelegate {
public:
    static constexpr const char* kConfirmDeleteTitle = "确认删除";
    static constexpr const char* kConfirmChangeTitle = "确认修改";
    static constexpr const char* kWrongPhoneText = "手机号不正确";
    static constexpr const char* kWrongCodeText = "验证码不正确";
    // The space above the form: room for the delete note in delete mode.
    static constexpr double kDeleteTop = 86;
    static constexpr double kChangeTop = 16;

    // The views of the scene, held weakly. `form` holds the fields and buttons; the space above
    // it is the scene's `heightOfTop`.
    struct Outlets {
        std::weak_ptr<UITextField> tfPhone;
        std::weak_ptr<UITextField> tfVCode;
        std::weak_ptr<UIButton> btnVCode;
        std::weak_ptr<UIButton> btnSure;
        std::weak_ptr<UILabel> lblDelInfo;
        std::weak_ptr<UIView> form;
    };

    bool deleteMode() const { return deleteMode_; }
    // Stores the mode and shows it now, or when the view loads.
    void setDeleteMode(bool deleteMode);
    double heightOfTop() const { return heightOfTop_; }
    double verityInterval() const { return vcode_ ? vcode_->verityInterval() : kovaline::SmsCodeButton::kDefaultInterval; }
    double beginVCodeTime() const { return vcode_ ? vcode_->beginVCodeTime() : 0; }

    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    void viewDidLoad() override;

    // Actions of the scene.
    void onVCodeClicked(UIControl& sender);
    void onSubmitClicked(UIControl& sender);
    // The service's answer to the check: the code it accepted, none when it refused.
    void checkVCode(const std::optional<std::string>& code);

    // Text-field delegate: the length limits, and the return key ends editing.
    bool textField(UITextField& field, NSRange range, const std::string& replacement) override;
    bool textFieldShouldReturn(UITextField& field) override;

private:
    void applyDeleteMode();
    void deletePattern();

    bool deleteMode_ = false;
    double heightOfTop_ = kChangeTop;
    Outlets outlets_;
    std::shared_ptr<kovaline::SmsCodeButton> vcode_;
};
