#pragma once

#include "account/PasswordViewControllerDelegate.h"
#include "core/model/ZAVFlowType.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIActionSheet.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "redpacket/ReceivedPacketDetail.h"
#include "shared_utils/ui/SUBaseViewController.h"
#include "shared_utils/ui/SURadioGroup.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kovaline {
class HeldBankSpend;
class PacketLists;
}

// The red-packet screen: a segmented control switches between the make form (tab 0), the
// packets received (tab 1) and the packets sent (tab 2), the two lists sharing one table. On the
// make form the user packs whole megabytes of local or domestic bank data into one or several
// shares with a greeting, pays with the trade password and goes on to the made-packet screen.
//
//     auto gifts = std::static_pointer_cast<DataGiftViewController>(
//         pageFlow->pushViewControllerWithName("DataGiftViewController", navigation, storyboard, true));
//     gifts->setStartTabIndex(DataGiftViewController::ReceivedTab);
class DataGiftViewController : public SUBaseViewController,
                               public UITextFieldDelegate,
                               public UIActionSheetDelegate,
                               public PasswordViewControllerDelegate,
                               public kovaline::PacketTabsScreen {
public:
    enum Tab : long { MakeTab = kFormTab, ReceivedTab = kReceivedTab, SentTab = kSentTab };

    static constexpr long kGreetingSheetTag = 3;
    static constexpr std::array<const char*, 4> kGreetings { "大家有网上!", "只送给颜值最高的你!", "流量刷起来,别怕有我在!",
        "有钱任性,上网不愁" };
    static constexpr const char* kMadeScene = "MadeRedPaperViewController";

    struct Outlets {
        std::weak_ptr<UISegmentedControl> scType;
        std::weak_ptr<UIView> viewRedPaper;
        std::weak_ptr<UITableView> tableView;
        std::weak_ptr<UIView> viewRedPaperInfo;
        std::weak_ptr<UIImageView> imgRpBg;
        std::weak_ptr<UITextField> lblRedPaperCount;
        std::weak_ptr<UITextField> lblData;
        std::weak_ptr<UILabel> lblDataResult;
        std::weak_ptr<UIButton> btnDetail;
        std::weak_ptr<SURadioGroup> radioRPType;
        std::weak_ptr<SURadioGroup> radioDataType;
        std::weak_ptr<SURadioGroup> radioSendType;
        std::weak_ptr<UILabel> lblLimit;
        std::weak_ptr<NSLayoutConstraint> rpInterval;
        std::weak_ptr<NSLayoutConstraint> btnButtom;
    };
    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The tab shown when the view loads; once loaded, shows the tab at once.
    void setStartTabIndex(long index) override;
    // Shows a tab; the tab already shown stays as it is.
    void setTabIndex(long index);
    // The tab shown.
    long dataType() const { return dataType_; }

    // Actions of the scene.
    void onDataTypechanged(UIControl& sender);
    void onDescClicked(UIControl& sender);
    void onSendRedpaperClicked(UIControl& sender);
    void lblRedPaperCountDidChanged(UIControl& sender);
    void dataSizeTextFieldDidChanged(UIControl& sender);

    // The form back to its defaults.
    void resetRPUi();
    // Sets `currentPresentData` to the held bank's giftable amount of the type and shows it.
    void getCurrentMax(const std::shared_ptr<ZAVFlowType>& type);
    void onRPTypeChanged();
    void onRPDataTypeChanged();
    void onRPSendTypeChanged();

    // Whether the form's packet kind is one share.
    bool isOneShareKind() const;
    // Tabs 1 and 2.
    const std::shared_ptr<kovaline::PacketLists>& lists() const { return lists_; }

    bool textField(UITextField& field, NSRange range, const std::string& replacement) override;
    void textFieldDidEndEditing(UITextField& field) override;
    bool textFieldShouldReturn(UITextField& field) override;
    void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, long index) override;
    void pwdVCDidClickForgetPwd() override;
    void pwdVC(PasswordViewController& controller, const std::string& password) override;

private:
    void layOutForScreenHeight();
    void showCost(const std::string& amountText);
    std::string countText() const;
    std::string amountText() const;
    std::string greeting() const;
    // The first failing check's alert; the checked whole megabytes when all pass.
    std::optional<int64_t> checkedMegabytes();
    void answered(int32_t code, const std::optional<std::string>& message, const std::optional<std::string>& packetId,
        const std::weak_ptr<PasswordViewController>& popup, int64_t megabytes, const std::string& count,
        const std::shared_ptr<ZAVFlowType>& type, const kovaline::HeldBankSpend& spend);
    void showMade(const std::string& packetId, const std::string& count, double kilobytes);

    Outlets outlets_;
    std::shared_ptr<kovaline::PacketLists> lists_;
    std::shared_ptr<ZAVFlowType> redPapertype_;
    double currentPresentData_ = 0;
    int32_t selectedRedPaperType_ = 0;
    long startTabIndex_ = MakeTab;
    long dataType_ = MakeTab;
    // The megabytes that passed the checks and that the trade password pays for.
    int64_t checked_ = 0;
    // A make request is in flight: a second confirmation pays for nothing.
    bool making_ = false;
};
