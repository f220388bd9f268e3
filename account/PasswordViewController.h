#pragma once

#include "account/PasswordViewControllerDelegate.h"
#include "account/SmsCodeButton.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "shared_utils/ui/SUBaseViewController.h"
#include "shared_utils/ui/SUUnderLineView.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// The trade-password popup that confirms every spending action. It collects six digits on its
// one real field (six faces show them) and hands them to its owner; it counts the wrong entries
// the owner reports and shows the warning and lock texts. A user without a trade password first
// sets one here, confirmed by an SMS code, and then goes on to the entry.
//
//     auto popup = kovaline::TradePasswordOwner::present(owner, owner);
//     ...                                        // owner->pwdVC(popup, digits) sends the request
//     popup.showPasswordError();                 // the service answered a wrong password
//
// One confirmation spends once: after the digits went to the owner, further confirms are ignored
// until the owner answers with `showPasswordError` or `spendAnswered`, or closes the popup.
class PasswordViewController : public SUBaseViewController, public UITextFieldDelegate, public UIAlertViewDelegate {
public:
    static constexpr size_t kPasswordLength = 6;
    static constexpr CGFloat kWidth = 300;
    static constexpr CGFloat kInputHeight = 180;
    static constexpr CGFloat kSetHeight = 210;
    static constexpr long kSetDoneAlertTag = 0;
    static constexpr long kNotRegisteredAlertTag = 1;

    // The popup's frame for the logged-in user: shorter when a trade password exists.
    static CGRect contentFrame();
    // True for the empty text and for a text of the digits 0 to 9 only.
    static bool checkNumbersInString(const std::string& text);

    struct Outlets {
        std::weak_ptr<UILabel> lblTitle;
        // Face 0 is tfPwd1, face 5 tfPwd6.
        std::array<std::weak_ptr<UITextField>, kPasswordLength> tfPwd;
        std::weak_ptr<UITextField> tfRealPwd;
        std::weak_ptr<UILabel> lblError;
        std::weak_ptr<UIView> viewInput;
        std::weak_ptr<SUUnderLineView> ulvForgetPwd;
        std::weak_ptr<UIView> viewSet;
        std::weak_ptr<UITextField> tfVCode;
        std::weak_ptr<UIButton> btnVCode;
    };
    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    std::shared_ptr<PasswordViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PasswordViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // Called by the owner when the service refused the digits: counts the wrong entry and
    // shows the warning, or the lock with its hours left. The digits may be confirmed again.
    void showPasswordError();
    // Called by the owner when its spending failed and the popup stays open for another try.
    void spendAnswered() { spending_ = false; }
    void showInputPwdView();
    void showSetPwdView();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Actions of the layout.
    void onSureClicked(UIControl& sender);
    void onCancelClicked(UIControl& sender);
    void onForgetPwdClicked();
    void onVCodeClicked(UIControl& sender);
    void onSetClicked(UIControl& sender);
    void onSetCanceled(UIControl& sender);
    void pwdTextFieldDidChange(UIControl& sender);

    bool textField(UITextField& textField, NSRange range, const std::string& replacement) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, long index) override;

private:
    void setHeight(CGFloat height);
    void showMode(bool entry);
    // The checks of the code and the new password, in order; false after the alert of the
    // first that fails.
    bool checkNewPassword(const std::string& code, const std::string& password);
    void passwordSet(int32_t code, const std::optional<std::string>& message);
    void dismiss();

    std::weak_ptr<PasswordViewControllerDelegate> delegate_;
    // The digits went to the owner and its spending has not been answered: a confirm now would
    // spend twice.
    bool spending_ = false;
    std::shared_ptr<kovaline::SmsCodeButton> vcode_;
    std::vector<std::shared_ptr<UITextField>> tfSetPwdFaces_;

    Outlets outlets_;
};
