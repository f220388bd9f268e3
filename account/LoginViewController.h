#pragma once

#include "account/SmsCodeButton.h"
#include "core/session/LoginScreen.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "shared_utils/ui/SUBaseViewController.h"
#include "shared_utils/ui/SUUnderLineView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ZAVLoginInfo;

// The login screen: the phone number with the login password or with a random password the
// service sends by SMS, and, pushed by the gesture-lock screen after a forgotten pattern, the
// proof of ownership of the last logged-in phone before a new pattern is set. A login ends in
// the page flow's login flow, announces the account change ("SwitchAccount"), and closes the
// login stack or goes on to the gesture set-up.
//
//     ZAVPageFlow::sharedPageflow()->pushLoginAfterForgottenGesture(navigationController());
class LoginViewController : public SUBaseViewController, public kovaline::LoginScreen, public UITextFieldDelegate {
public:
    // Any value but 0 and 1 behaves as ForgottenGesture.
    enum LoginType : int32_t { UserPassword = 0, RandomPassword = 1, ForgottenGesture = 2 };

    static constexpr const char* kSwitchAccountNotification = "SwitchAccount";
    // The session identifier that means none.
    static constexpr const char* kNoSession = "KOVA";

    // The views of the scene, held weakly.
    struct Outlets {
        std::weak_ptr<UITextField> tfUsername;
        std::weak_ptr<UITextField> tfPwd;
        std::weak_ptr<UIButton> btnVCode;
        std::weak_ptr<UIButton> btnRamdom;
        std::weak_ptr<UIImageView> imgPwd;
        std::weak_ptr<UIButton> btnRemPwd;
        std::weak_ptr<UIImageView> imgRemPwd;
        std::weak_ptr<UIButton> btnAutoLogin;
        std::weak_ptr<UIImageView> imgAutoLogin;
        std::weak_ptr<SUUnderLineView> ulRegister;
        std::weak_ptr<SUUnderLineView> ulForgetPwd;
        std::weak_ptr<UIImageView> tipImageView;
        std::weak_ptr<UILabel> orLabel;
        std::weak_ptr<UIButton> btnLogin;
    };

    LoginType loginType() const { return loginType_; }
    // Stores the mode and applies its settings now, or when the view loads.
    void setLoginType(LoginType loginType);
    bool isAfterForgetPattern() const { return isAfterForgetPattern_; }
    void setIsAfterForgetPattern(bool after) { isAfterForgetPattern_ = after; }
    // The mode after a forgotten pattern, as the gesture-lock screen opens it through the page flow.
    void setAfterForgottenGesture() override;
    double verityInterval() const { return vcode_ ? vcode_->verityInterval() : kovaline::SmsCodeButton::kDefaultInterval; }
    double beginVCodeTime() const { return vcode_ ? vcode_->beginVCodeTime() : 0; }

    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    void viewDidLoad() override;

    // Actions of the scene.
    void onLoginClicked(UIControl& sender);
    void onGetVCodeClicked(UIControl& sender);
    void onRandomClicked(UIControl& sender);
    void onBtnSelected(UIControl& sender);
    void onBtnUnSelected(UIControl& sender);
    void onRemPwdClicked(UIControl& sender);
    void onAutoLoginClicked(UIControl& sender);
    void onRegClicked();
    void onForgetPwdClicked();
    void onBackClicked();

    // Text-field delegate: the length limits, and the return key ends editing.
    bool textField(UITextField& field, NSRange range, const std::string& replacement) override;
    bool textFieldShouldReturn(UITextField& field) override;

private:
    // The mode as it behaves: 0, 1, or 2 for every other value.
    LoginType effectiveType() const;
    void applyLoginType();
    void loginSucceeded(const std::shared_ptr<ZAVLoginInfo>& user, const std::string& password, bool smsMode);
    void connectLinks();

    LoginType loginType_ = UserPassword;
    bool isAfterForgetPattern_ = false;
    Outlets outlets_;
    std::shared_ptr<kovaline::SmsCodeButton> vcode_;
};
