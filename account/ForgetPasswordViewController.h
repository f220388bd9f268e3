#pragma once

#include "account/SmsCodeButton.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITextField.h"
#include "shared_utils/ui/SUBaseViewController.h"

#include <cstdint>
#include <memory>
#include <string>

// Sets a new password with an SMS code when the old one is forgotten: the login password
// (reached from the login screen) or the six-digit trade password (reached from the spending
// screens through the trade-password popup's forgot link). It is pushed onto a navigation
// stack and closes by popping.
//
//     auto screen = ZAVPageFlow::sharedPageflow()->pushViewControllerWithName("ForgetPasswordViewController",
//         navigationController(), storyboard(), true);
//     std::static_pointer_cast<ForgetPasswordViewController>(screen)->setType(ForgetPasswordViewController::TradePassword);
class ForgetPasswordViewController : public SUBaseViewController, public UITextFieldDelegate {
public:
    // Sent unchanged to the service; every value but 2 behaves as the login password here.
    enum PasswordKind : int32_t { LoginPassword = 0, TradePassword = 2 };

    // The views of the scene, held weakly.
    struct Outlets {
        std::weak_ptr<UITextField> tfPhone;
        std::weak_ptr<UITextField> tfVCode;
        std::weak_ptr<UITextField> tfNewPwd;
        std::weak_ptr<UITextField> tfConfirmPwd;
        std::weak_ptr<UIButton> btnVCode;
    };

    int32_t type() const { return type_; }
    // Stores the kind and applies its settings now, or when the view loads.
    void setType(int32_t type);
    double verityInterval() const { return vcode_ ? vcode_->verityInterval() : kovaline::SmsCodeButton::kDefaultInterval; }
    double beginVCodeTime() const { return vcode_ ? vcode_->beginVCodeTime() : 0; }

    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    void viewDidLoad() override;
    // Each time the screen comes into view, the service checks the phone.
    void viewWillAppear(bool animated) override;

    // Actions of the scene.
    void onVCodeClicked(UIControl& sender);
    void onSubmitClicked(UIControl& sender);
    void onLookPwd(UIControl& sender);
    void onLookPwdComfirm(UIControl& sender);
    // Editing changes of the two password fields: the trade password takes digits only.
    void onPasswordEdited(UIControl& sender);

    // Text-field delegate: the length limits, and the return key ends editing.
    bool textField(UITextField& field, NSRange range, const std::string& replacement) override;
    bool textFieldShouldReturn(UITextField& field) override;

private:
    bool isTradePassword() const { return type_ == TradePassword; }
    void applyType();
    // The first failing form check's text; none when the form may be sent.
    std::optional<std::string> formError(const std::string& phone, const std::string& password, const std::string& confirmation) const;
    void answered(int32_t code, const std::optional<std::string>& message, const std::string& phone);

    int32_t type_ = LoginPassword;
    Outlets outlets_;
    std::shared_ptr<kovaline::SmsCodeButton> vcode_;
};
