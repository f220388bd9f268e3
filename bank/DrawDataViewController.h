#pragma once

#include "account/PasswordViewControllerDelegate.h"
#include "core/model/SUTableTreeDataWrap.h"
#include "core/model/ZAVFlowType.h"
#include "platform/uikit/UIActionSheet.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "shared_utils/ui/SUBaseViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kovaline {
class HeldBankSpend;
}

// Moves data of one flow type out of the data bank into this month's usable data: the user picks
// the type, types whole megabytes or takes the type's whole bank amount, and confirms with the
// trade password. It reads the bank the context holds and lowers it after a draw.
class DrawDataViewController : public SUBaseViewController,
                               public UITextFieldDelegate,
                               public UIActionSheetDelegate,
                               public UIAlertViewDelegate,
                               public PasswordViewControllerDelegate {
public:
    static constexpr double kMinimumMegabytes = 10;
    static constexpr size_t kAmountLength = 6;

    struct Outlets {
        std::weak_ptr<UIButton> btnType;
        std::weak_ptr<UITextField> tfDataSize;
        std::weak_ptr<UILabel> lblTotalData;
    };
    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    void viewDidLoad() override;

    // Actions of the scene.
    void onDataTypeClicked(UIControl& sender);
    void onAllDataClicked(UIControl& sender);
    void onSubmitClicked(UIControl& sender);

    // Sets `currentMax` to the held bank's whole amount of the type; the label stays as it is.
    void getCurrentMax(const std::shared_ptr<ZAVFlowType>& type);

    const std::shared_ptr<ZAVFlowType>& type() const { return type_; }
    double currentMax() const { return currentMax_; }
    bool isAllFlow() const { return isAllFlow_; }

    bool textField(UITextField& field, NSRange range, const std::string& replacement) override;
    void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, long index) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alert, long index) override;
    void pwdVCDidClickForgetPwd() override;
    void pwdVC(PasswordViewController& controller, const std::string& password) override;

private:
    std::string typedText() const;
    void showTypeSheet();
    void showTotal();
    // The first failing check's alert; true when all pass.
    bool checkAmount();
    void answered(int32_t code, const std::optional<std::string>& message, const std::weak_ptr<PasswordViewController>& popup,
        int64_t typed, double drawn, const std::shared_ptr<ZAVFlowType>& type, const kovaline::HeldBankSpend& spend);

    Outlets outlets_;
    std::shared_ptr<SUTableTreeDataWrap> dataWrap_;
    std::shared_ptr<ZAVFlowType> type_;
    double currentMax_ = 0;
    bool isAllFlow_ = false;
};
