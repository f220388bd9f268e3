#pragma once

#include "core/model/ZAVFlowRecord.h"
#include "platform/kits/LoadMoreFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UITableView.h"
#include "shared_utils/foundation/PageRequests.h"
#include "shared_utils/ui/SUBaseViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The flow records of the logged-in user in two segments, received (0) and sent (1), ten a page,
// with a pull-down refresh and a load-more footer, and the user's total received or sent. Each
// segment keeps its records, its next page and whether its end came for as long as the screen
// lives; a reply is applied to the segment it was asked for. A segment loads no more while it has
// a request in flight, and drops a reply asked for before its latest refresh.
//
//     auto records = std::static_pointer_cast<DataRecordViewController>(
//         pageFlow->pushViewControllerWithName("DataRecordViewController", navigation, storyboard, true));
//     records->setStartType(1);
class DataRecordViewController : public SUBaseViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    using Records = std::vector<std::shared_ptr<ZAVFlowRecord>>;

    static constexpr int kReceived = 0;
    static constexpr int kSent = 1;
    static constexpr int32_t kPageSize = 10;
    static constexpr const char* kCellIdentifier = "table_cell_rs_data";
    static constexpr const char* kResultScene = "SendResultViewController";
    static constexpr long kKindTag = 101;
    static constexpr long kTimeTag = 102;
    static constexpr long kRestTag = 103;
    static constexpr long kAmountTag = 104;

    // Before or after the view loads; 0 or 1 on a loaded view also selects that segment.
    void setStartType(int startType);
    int startType() const { return startType_; }

    void viewDidLoad() override;
    void onDataTypechanged(UIControl& sender);
    void loadNewData();
    void loadMoreData();

    long dataType() const { return dataType_; }
    const Records& getData() const { return getData_; }
    const Records& sendData() const { return sendData_; }

    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

    // Outlets of the storyboard.
    struct Outlets {
        std::weak_ptr<UISegmentedControl> scDataType;
        std::weak_ptr<UILabel> lblDataLabel;
        std::weak_ptr<UILabel> lblData;
        std::weak_ptr<UITableView> tableView;
    };
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

private:
    void initRefresh();
    void refreshView();
    void refreshTotalData();
    // Asks for the page of the segment; `firstPage` tells which failure codes apply.
    void requestPage(long type, int32_t pageNumber, bool firstPage, kovaline::PageRequests::Ticket ticket);
    void onPage(long type, bool firstPage, kovaline::PageRequests::Ticket ticket, int32_t code,
        const std::optional<std::string>& message, const std::optional<Records>& records);
    void checkEnd(long count, long type);
    void showFooter(bool shown);
    Records& listOf(long type) { return type == kSent ? sendData_ : getData_; }
    Records& currentData() { return listOf(dataType_); }
    kovaline::PageRequests& requestsOf(long type) { return type == kSent ? sendRequests_ : getRequests_; }

    Outlets outlets_;
    int startType_ = 0;
    long dataType_ = kReceived;
    Records getData_;
    Records sendData_;
    int32_t page_ = 0;
    int32_t getPage_ = 0;
    int32_t sendPage_ = 0;
    bool isGetOver_ = false;
    bool isSendOver_ = false;
    kovaline::PageRequests getRequests_;
    kovaline::PageRequests sendRequests_;
    std::shared_ptr<kovaline::RefreshHeader> header_;
    std::shared_ptr<kovaline::LoadMoreFooter> footer_;
};
