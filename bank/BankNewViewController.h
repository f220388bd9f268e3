#pragma once

#include "bank/SpendingSegues.h"
#include "core/model/ZAVFlowBank.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "shared_utils/ui/SUBaseViewController.h"
#include "shared_utils/ui/SURichTextView.h"

#include <memory>
#include <string>

// The data-bank summary, root of the bank tab: the totals received and given away, the local and
// domestic balances, the bank's expiry date and the giftable part of each balance. It loads the
// bank when its view loads, after every login ("SwitchAccount") and on the refresh button, and
// shows the bank the context holds each time it appears (lowered by a draw or a gift); the totals
// open the flow records, and drawing or giving data needs a login with the user password.
class BankNewViewController : public SUBaseViewController {
public:
    static constexpr const char* kDrawSegue = kovaline::SpendingSegues::kDrawSegue;
    static constexpr const char* kSendSegue = kovaline::SpendingSegues::kSendSegue;
    static constexpr const char* kRecordsScene = "DataRecordViewController";

    ~BankNewViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getData();
    void loadBankView();
    void onValidBdllClicked(UIControl& sender);
    void onValidGnllClicked(UIControl& sender);
    void onTotalGetClicked(UIControl& sender);
    void onTotalSendClicked(UIControl& sender);
    void refreshButtonClicked(UIControl& sender);
    bool shouldPerformSegueWithIdentifier(const std::string& identifier, const std::shared_ptr<NSObject>& sender) override;

    bool isWidthLimit() const { return isWidthLimit_; }
    const std::shared_ptr<ZAVFlowBank>& bank() const { return bank_; }

    // Outlets of the storyboard.
    struct Outlets {
        std::weak_ptr<SURichTextView> rtTotalGetData;
        std::weak_ptr<SURichTextView> rtTotalSendData;
        std::weak_ptr<SURichTextView> rtBdll;
        std::weak_ptr<SURichTextView> rtGnll;
        std::weak_ptr<UILabel> lblEndDay;
        std::weak_ptr<UILabel> lblBdllValid;
        std::weak_ptr<UILabel> lblGnllValid;
        std::weak_ptr<NSLayoutConstraint> widthBdllValid;
        std::weak_ptr<NSLayoutConstraint> widthGnllValid;
        std::weak_ptr<UIButton> btnBdllValid;
        std::weak_ptr<UIButton> btnGnllValid;
    };
    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

private:
    void showGiftHelp();
    void openRecords(int startType);

    Outlets outlets_;
    bool isWidthLimit_ = false;
    std::shared_ptr<ZAVFlowBank> bank_;
};
