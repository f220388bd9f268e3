#pragma once

#include "account/SmsCodeButton.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UITextField.h"
#include "shared_utils/ui/SUBaseViewController.h"
#include "shared_utils/ui/SUUnderLineView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class ZAVCheckPhoneResult;
class ZAVLoginInfo;

// Registers a subscriber of the operator: phone, SMS code, login password twice, an optional
// nickname, the monthly automatic transfer and the agreement to the terms. The service is asked
// whether the number may register before the code is sent and again before the registration. A
// registration logs the new user in, then goes on to the gesture set-up, closes or stays,
// by the device's gesture state on the service.
//
// Pushed (the login screen's segue, the −209 offers), it is this class; as the root of
// "RegisterNavigationController" it is `PopRegisterViewController`, which closes differently.
class RegisterViewController : public SUBaseViewController, public UITextFieldDelegate {
public:
    static constexpr const char* kTermsSegue = "segue_terms";

    // The views of the scene, held weakly. The password rules' tips take their height from
    // their frame, which the screen collapses until a password breaks the rules.
    struct Outlets {
        std::weak_ptr<UITextField> tfNickName;
        std::weak_ptr<UITextField> tfPhone;
        std::weak_ptr<UITextField> tfVCode;
        std::weak_ptr<UITextField> tfPwd;
        std::weak_ptr<UITextField> tfComfirmPwd;
        std::weak_ptr<UIButton> btnVCode;
        std::weak_ptr<UISwitch> autoSaveData;
        std::weak_ptr<UIButton> btnAgree;
        std::weak_ptr<UIButton> btnSubmit;
        std::weak_ptr<UIView> pwdTips;
        std::weak_ptr<SUUnderLineView> ulTerms;
        std::weak_ptr<SUUnderLineView> ulLoginExist;
    };

    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }
    bool disagree() const { return disagree_; }
    double orgTipsHeight() const { return orgTipsHeight_; }

    void viewDidLoad() override;

    // Actions of the scene.
    void onVCodeClicked(UIControl& sender);
    void onSubmitClicked(UIControl& sender);
    void onAgreeClicked(UIControl& sender);
    void autoSaveStateChanged(UIControl& sender);
    void onLookPwd(UIControl& sender);
    void onLookPwdComfirm(UIControl& sender);
    // The link for users who already have an account: back to the root of the stack.
    virtual void onLoginExistClicked();
    // The terms link: the terms page on the web screen.
    void onTermsClicked();

    // Text-field delegate: the length limits, and the return key ends editing.
    bool textField(UITextField& field, NSRange range, const std::string& replacement) override;
    bool textFieldShouldReturn(UITextField& field) override;

private:
    // Draws the terms box and the submit button for `disagree_`.
    void checkSubmitButtonStatus();
    // The first failing check of phone and password lengths and the confirmation: its text;
    // none when all pass.
    std::optional<std::string> formError() const;
    // Asks the service whether the phone may register; `proceed` runs when it may.
    void queryPhone(std::function<void(RegisterViewController&)> proceed);
    void phoneAnswered(int32_t code, const std::optional<std::string>& message,
        const std::shared_ptr<ZAVCheckPhoneResult>& result, const std::function<void(RegisterViewController&)>& proceed);
    void sendCode();
    void registerUser();
    void registered(int32_t code, const std::optional<std::string>& message, const std::shared_ptr<ZAVLoginInfo>& user,
        const std::string& password);
    // After a registration: the gesture set-up, the dismissal of the stack, or nothing.
    void continueAfterRegistration(const std::string& phone);
    std::string text(const std::weak_ptr<UITextField>& field) const;

    Outlets outlets_;
    bool disagree_ = false;
    double orgTipsHeight_ = 0;
    std::shared_ptr<kovaline::SmsCodeButton> vcode_;
};
