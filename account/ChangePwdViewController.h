#pragma once

#include "account/SmsCodeButton.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UITextField.h"
#include "shared_utils/ui/SUBaseViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Sets a new login password or a new six-digit trade password for the logged-in user, confirmed
// by an SMS code. A segmented control chooses the kind; each kind keeps its own code countdown.
// It is pushed (the settings screen's segue, the home screen's password action) and closes by
// popping.
class ChangePwdViewController : public SUBaseViewController, public UITextFieldDelegate {
public:
    // Sent to the service as the password kind.
    enum PasswordKind : int32_t { LoginPassword = 1, TradePassword = 2 };
    static constexpr long kLoginSegment = 0;
    static constexpr long kTradeSegment = 1;

    // The views of the scene, held weakly.
    struct Outlets {
        std::weak_ptr<UISegmentedControl> scPwdType;
        std::weak_ptr<UITextField> tfPhone;
        std::weak_ptr<UITextField> tfVCode;
        std::weak_ptr<UITextField> tfPwd;
        std::weak_ptr<UITextField> tfComfirmPwd;
        std::weak_ptr<UIButton> btnVCode;
    };

    int32_t type() const { return type_; }
    double verityInterval() const { return vcode_ ? vcode_->verityInterval() : kovaline::SmsCodeButton::kDefaultInterval; }
    double beginVCodePwdTime() const { return vcode_ ? vcode_->beginVCodeTime(LoginPassword) : 0; }
    double beginVCodeTPwdTime() const { return vcode_ ? vcode_->beginVCodeTime(TradePassword) : 0; }

    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    void viewDidLoad() override;

    // Actions of the scene.
    void onVCodeClicked(UIControl& sender);
    void onSubmitClicked(UIControl& sender);
    void onLookPwd(UIControl& sender);
    void onLookPwdComfirm(UIControl& sender);
    // Value changes of the kind: empties the form but the phone, and shows the kind's countdown.
    void onPwdTypeChanged(UIControl& sender);
    // Editing changes of the SMS code: it takes digits only.
    void verificationCodeTextFieldDidChanged(UIControl& sender);

    // Text-field delegate: the length limits of the selected kind, and the return key ends editing.
    bool textField(UITextField& field, NSRange range, const std::string& replacement) override;
    bool textFieldShouldReturn(UITextField& field) override;

private:
    bool isTradeSegment() const;
    // The first failing check of the new password and the phone: its text; none when all pass.
    // A trade password with a non-digit also empties both password fields.
    std::optional<std::string> formError();
    std::optional<std::string> tradePasswordError(const std::string& password, const std::string& confirmation);
    void answered(int32_t code, const std::optional<std::string>& message, int32_t type, const std::string& password);

    int32_t type_ = LoginPassword;
    Outlets outlets_;
    std::shared_ptr<kovaline::SmsCodeButton> vcode_;
};
