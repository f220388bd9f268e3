#pragma once

#include "core/model/SUTableTreeDataWrap.h"
#include "core/model/ZAVFlows.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UITableView.h"
#include "shared_utils/ui/SUBaseViewController.h"
#include "shared_utils/ui/SUPullRefreshDelegate.h"
#include "shared_utils/ui/SURichTextView.h"

#include <memory>

// The usable data of the month, root of the usable-data tab: the total still usable, and a table
// of the month's data accounts per flow type, each type's row showing what was used against what
// is left and opening onto its accounts. It loads when its view loads, after every login
// ("SwitchAccount") and on a pull down of the table.
class ValidDataViewController : public SUBaseViewController,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public SUPullRefreshDelegate {
public:
    static constexpr const char* kGroupCell = "table_cell_data";
    static constexpr const char* kAccountCell = "table_cell_sub_data";
    static constexpr long kTitleTag = 101;
    static constexpr long kAccountProgressTag = 102;
    static constexpr long kProgressTag = 103;
    static constexpr long kExpandTag = 104;
    static constexpr long kOpenedMarkTag = 105;

    ~ValidDataViewController() override;

    void viewDidLoad() override;
    void loadData();
    void loadBankView();
    void onExpendClicked(UIControl& sender);

    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    // A pull down that starts loading reloads the accounts.
    void scrollViewPullToRefreshDidChangeState(UIScrollView& scrollView, std::int32_t state, std::int32_t type) override;

    const std::shared_ptr<ZAVFlows>& bank() const { return bank_; }

    // Outlets of the storyboard.
    struct Outlets {
        std::weak_ptr<SURichTextView> rtTotalData;
        std::weak_ptr<UITableView> tableView;
        std::weak_ptr<UIImageView> triangleImageView;
    };
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

private:
    std::shared_ptr<UITableViewCell> groupCell(UITableView& tableView, long group);
    std::shared_ptr<UITableViewCell> accountCell(UITableView& tableView, ZAVFlowAccount& account);

    Outlets outlets_;
    std::shared_ptr<ZAVFlows> bank_;
    std::shared_ptr<SUTableTreeDataWrap> dataWrap_ = std::make_shared<SUTableTreeDataWrap>();
};
