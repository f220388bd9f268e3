#pragma once

#include "account/PasswordViewControllerDelegate.h"
#include "core/model/SUTableTreeDataWrap.h"
#include "core/model/ZAVFlowType.h"
#include "core/model/ZAVUser.h"
#include "platform/uikit/UIActionSheet.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "shared_utils/ui/SUBaseViewController.h"
#include "shared_utils/ui/SURichTextView.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kovaline {
class HeldBankSpend;
}

// The form that gives data from the bank to one recipient: who gives to whom, the flow type,
// a message, whole megabytes checked against the giftable part of the bank, and the trade
// password. A picker hands over the recipient before pushing it; on success the form puts the
// result screen in its place.
//
//     auto form = std::static_pointer_cast<SendToViewController>(
//         storyboard()->instantiateViewControllerWithIdentifier("SendToViewController"));
//     form->setUser(chosen);                  // or setUserName(name, phone, isRegisterUser)
//     navigationController()->pushViewController(form, true);
class SendToViewController : public SUBaseViewController,
                             public UITextFieldDelegate,
                             public UIActionSheetDelegate,
                             public PasswordViewControllerDelegate {
public:
    static constexpr long kTypeSheetTag = 1;
    static constexpr long kDescSheetTag = 2;
    static constexpr size_t kAmountLength = 6;
    static constexpr const char* kResultScene = "SendResultViewController";
    static constexpr std::array<const char*, 4> kMessages { "大家有网上!", "只送给颜值最高的你!", "流量刷起来,别怕有我在!",
        "有钱任性,上网不愁" };

    struct Outlets {
        std::weak_ptr<UIImageView> imgFrom;
        std::weak_ptr<UIImageView> imgTo;
        std::weak_ptr<SURichTextView> rtSendTo;
        std::weak_ptr<UIButton> btnDataType;
        std::weak_ptr<UITextField> tfDataSize;
        std::weak_ptr<UILabel> lblDataLimit;
        std::weak_ptr<UIButton> btnDesc;
    };
    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    // The recipient, a user of the service; shown at once when the view is loaded.
    void setUser(std::shared_ptr<ZAVUser> user);
    const std::shared_ptr<ZAVUser>& user() const { return user_; }
    // The recipient as an address-book contact; shown at once when the view is loaded and the
    // number is present.
    void setUserName(const std::optional<std::string>& name, const std::optional<std::string>& phone, bool isRegisterUser);

    void viewDidLoad() override;

    // Actions of the scene.
    void onChangeDataTypeClicked(UIControl& sender);
    void onDescClicked(UIControl& sender);
    void onSendClicked(UIControl& sender);
    void dataSizeTextFieldDidChanged(UIControl& sender);

    // True for the empty text and for a text of the digits 0 to 9 only.
    static bool checkNumbersInString(const std::string& text);

    bool textField(UITextField& field, NSRange range, const std::string& replacement) override;
    void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, long index) override;
    void pwdVCDidClickForgetPwd() override;
    void pwdVC(PasswordViewController& controller, const std::string& password) override;

private:
    void showRecipient();
    void getCurrentMax(const std::shared_ptr<ZAVFlowType>& type);
    void showTypeSheet();
    std::string typedText() const;
    std::string message() const;
    // The first failing check's alert; true when all pass.
    bool checkAmount();
    void answered(int32_t code, const std::optional<std::string>& text, const std::weak_ptr<PasswordViewController>& popup,
        int64_t amount, const std::string& message, const std::shared_ptr<ZAVFlowType>& type, const kovaline::HeldBankSpend& spend);
    void showResult(int64_t amount, const std::string& message, const std::shared_ptr<ZAVFlowType>& type);

    Outlets outlets_;
    std::shared_ptr<ZAVUser> user_;
    std::string userName_;
    std::optional<std::string> phone_;
    bool isRegisterUser_ = false;
    std::shared_ptr<SUTableTreeDataWrap> dataWrap_;
    std::shared_ptr<ZAVFlowType> flowType_;
    double currentPresentData_ = 0;
};
