#pragma once

#include "core/model/ZAVRedPaper.h"
#include "platform/foundation/NSObject.h"
#include "platform/kits/LoadMoreFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"
#include "redpacket/GetRedPaperViewControllerDelegate.h"
#include "redpacket/PacketGrabFlow.h"
#include "redpacket/ReceivedPacketDetail.h"
#include "shared_utils/foundation/PageRequests.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kovaline {

// The packet lists of the red-packet screen on its one table: the packets the user received (tab
// 1) and sent (tab 2), ten a page, with a pull-down refresh and a load-more footer. Each list
// keeps its packets, its next page and whether it ended while the tabs change; a reply is filed
// under the list it was asked for, and touches the table only while that list is shown. A list
// loads no more while it has a request in flight, and drops a reply asked for before its latest
// refresh, so that no packet is listed twice or lost. A row opens the packet's detail, or the
// grab popup for a received packet still open, whose grab a `PacketGrabFlow` makes over the
// screen's navigation; a sent packet with shares left can go to more friends.
//
//     lists_ = std::make_shared<PacketLists>();
//     table->setDataSource(lists_);
//     table->setTableDelegate(lists_);
//     lists_->attach(screen, table);
//     ...
//     lists_->willShowTab(index);   // then the screen shows its form or the table
//     lists_->didShowTab(index);
class PacketLists : public NSObject,
                    public UITableViewDataSource,
                    public UITableViewDelegate,
                    public GetRedPaperViewControllerDelegate {
public:
    using Packets = std::vector<std::shared_ptr<ZAVRedPaper>>;

    static constexpr long kFormTab = PacketTabsScreen::kFormTab;
    static constexpr long kReceivedTab = PacketTabsScreen::kReceivedTab;
    static constexpr long kSentTab = PacketTabsScreen::kSentTab;
    static constexpr int32_t kPageSize = 10;
    static constexpr const char* kCellIdentifier = "table_cell_redpaper";
    static constexpr long kNameTag = 101;
    static constexpr long kAmountTag = 102;
    static constexpr long kTimeTag = 103;
    static constexpr long kStatusTag = 104;
    static constexpr long kSendMoreTag = 105;
    static constexpr const char* kNetworkIssueImage = "img_network_issue";
    static constexpr const char* kNoReceivedImage = "img_no_receive_rp";
    static constexpr const char* kNoSentImage = "img_no_send_rp";
    static constexpr const char* kSentDetailScene = "SendGiftInfoViewController";
    static constexpr const char* kPickerScene = "SendRPListAllViewController";
    static constexpr const char* kGrabScene = "GetRedPaperViewController";

    // The screen's view has loaded: puts the refresh header and the load-more footer on the table.
    void attach(const std::shared_ptr<UIViewController>& screen, const std::shared_ptr<UITableView>& table);
    // The screen switches to another tab (0 the make form, 1 received, 2 sent): the overlay goes
    // and a list tab's footer follows its list. Then, with the form or the table shown, the table
    // reloads and a list that is still empty loads.
    void willShowTab(long tab);
    void didShowTab(long tab);
    // The screen is about to appear: a packet grabbed meanwhile shows as taken.
    void willAppear();

    void loadNewData();
    void loadMoreData();
    void onTapNetworkIssue();
    // The send-more button of a sent packet's row.
    void onSendMoreClicked(UIControl& sender);

    long dataType() const { return dataType_; }
    const Packets& getData() const { return getData_; }
    const Packets& sendData() const { return sendData_; }

    // The grab popup's open button grabs the packet; the popup's other reports change nothing
    // here.
    void didClickedGetRedPapers() override { }
    void didClickedGetRedPaper(const std::shared_ptr<ZAVRedPaper>& redPaper) override;
    void didFinishedGetRedPaper() override { }
    void didClickedGetFlow(const ZAVGetRedPaper::BalanceList&) override { }

    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void refreshView();
    void requestPage(long type, int32_t page, bool refresh, PageRequests::Ticket ticket);
    void onPage(long type, bool refresh, PageRequests::Ticket ticket, int32_t code, const std::optional<std::string>& message,
        const std::optional<Packets>& page);
    void checkEnd(long count, long type);
    void showFooter(bool shown);
    void showIssue(const char* image, bool retries);
    void reloadTable();
    void fillReceived(UITableViewCell& cell, const ZAVRedPaper& packet);
    void fillSent(UITableViewCell& cell, const std::shared_ptr<ZAVRedPaper>& packet);
    void openDetail(const std::shared_ptr<ZAVRedPaper>& packet);
    void openGrabPopup(const std::shared_ptr<ZAVRedPaper>& packet);
    std::shared_ptr<UINavigationController> navigation() const;
    Packets& listOf(long type) { return type == kSentTab ? sendData_ : getData_; }
    int32_t& pageOf(long type) { return type == kSentTab ? sendPage_ : getPage_; }
    bool& isOverOf(long type) { return type == kSentTab ? isSendOver_ : isGetOver_; }
    PageRequests& requestsOf(long type) { return type == kSentTab ? sendRequests_ : getRequests_; }
    Packets& currentData();

    std::weak_ptr<UIViewController> screen_;
    std::weak_ptr<UITableView> table_;
    long dataType_ = kFormTab;
    // The list on the table: it stays while the form is shown.
    long currentType_ = kFormTab;
    Packets getData_;
    Packets sendData_;
    // The list on the table before a list tab was first shown.
    Packets noData_;
    int32_t getPage_ = 1;
    int32_t sendPage_ = 1;
    bool isGetOver_ = false;
    bool isSendOver_ = false;
    PageRequests getRequests_;
    PageRequests sendRequests_;
    std::shared_ptr<RefreshHeader> header_;
    std::shared_ptr<LoadMoreFooter> footer_;
    std::shared_ptr<PacketGrabFlow> grab_;
};

}
