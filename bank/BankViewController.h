#pragma once

#include "core/model/SUTableTreeDataWrap.h"
#include "core/model/ZAVFlowBank.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"
#include "shared_utils/ui/SUWizardView.h"

#include <memory>
#include <string>

// The data bank in detail: a paged header with the totals received and given away, and a table
// of the bank per flow type, each type's row showing the part ending this month against the rest
// and opening onto its entries with their end months. The bank is loaded each time the screen
// appears; drawing or giving data needs a login with the user password.
class BankViewController : public UIViewController,
                           public SUWizardViewDelegate,
                           public UITableViewDataSource,
                           public UITableViewDelegate {
public:
    static constexpr const char* kGroupCell = "table_cell_plan";
    static constexpr const char* kEntryCell = "table_cell_sub_plan";
    static constexpr long kTitleTag = 101;
    static constexpr long kAmountsTag = 102;
    static constexpr long kProgressTag = 103;
    static constexpr long kExpandTag = 104;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getData();
    void loadBankView();
    void onExpendClicked(UIControl& sender);
    bool shouldPerformSegueWithIdentifier(const std::string& identifier, const std::shared_ptr<NSObject>& sender) override;

    std::optional<int64_t> pageCountsOfWizardView(SUWizardView& wizard);
    std::shared_ptr<UIView> wizardViewViewForPage(SUWizardView& wizard, int64_t page);

    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    const std::shared_ptr<ZAVFlowBank>& bank() const { return bank_; }

    // Outlets of the storyboard.
    struct Outlets {
        std::weak_ptr<NSLayoutConstraint> heigthOfWizard;
        std::weak_ptr<SUWizardView> wvData;
        std::weak_ptr<UITableView> tableView;
    };
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

private:
    std::shared_ptr<UITableViewCell> groupCell(UITableView& tableView, long group);
    std::shared_ptr<UITableViewCell> entryCell(UITableView& tableView, const ZAVFlowBankDetail& entry);

    Outlets outlets_;
    std::shared_ptr<ZAVFlowBank> bank_;
    std::shared_ptr<SUTableTreeDataWrap> dataWrap_ = std::make_shared<SUTableTreeDataWrap>();
};
