/*
 * Runs the two-segment record list. viewDidLoad wires the segment, the table and the refresh
 * controls, then setStartType and onDataTypechanged pick the shown segment, and refreshView moves
 * the page counter and the footer to it. loadNewData and loadMoreData go through requestPage to
 * the API, and onPage appends each reply to the segment named in its request before checkEnd and
 * refreshTotalData update paging and the total. page_ is the shown segment's next page, while
 * getPage_ and sendPage_ hold the other segment's counter; onPage also advances those, so a reply
 * that lands in the background survives the next switch.
 */
#include "bank/DataRecordViewController.h"

#include "account/AccountRules.h"
#include "bank/SendResultViewController.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVFlowBank.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/ZAVTheme.h"
#include "platform/kits/ShortMessageView.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UINavigationController.h"

#include <fmt/format.h>

namespace {

constexpr const char* kReceivedTotalTitle = "总收到流量共计";
constexpr const char* kSentTotalTitle = "总送出流量共计";
constexpr const char* kRestFormat = "剩余流量{}";

// Leaves the cell alone when the tag finds no label, so a prototype lacking one of the four tags
// still shows the others.
void setLabel(const std::shared_ptr<UIView>& cell, long tag, const std::string& text)
{
    if (auto label = std::dynamic_pointer_cast<UILabel>(cell->viewWithTag(tag)))
        label->setText(text);
}

}

void DataRecordViewController::setStartType(int startType)
{
    startType_ = startType;
    // Only a loaded view with 0 or 1 switches here; otherwise the value waits in startType_ for
    // viewDidLoad.
    if ((startType != kReceived && startType != kSent) || !isViewLoaded())
        return;
    auto segments = outlets_.scDataType.lock();
    if (!segments)
        return;
    segments->setSelectedSegmentIndex(startType);
    // The handler is called directly and returns at once when the segment already matches
    // dataType_, so setting 0 on a fresh screen loads nothing here.
    onDataTypechanged(*segments);
}

void DataRecordViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    getData_.clear();
    sendData_.clear();
    if (auto segments = outlets_.scDataType.lock())
        segments->addTarget(sharedAs<DataRecordViewController>(), &DataRecordViewController::onDataTypechanged, UIControlEventValueChanged);
    if (auto table = outlets_.tableView.lock()) {
        table->setDataSource(std::static_pointer_cast<UITableViewDataSource>(sharedAs<DataRecordViewController>()));
        table->setTableDelegate(std::static_pointer_cast<UITableViewDelegate>(sharedAs<DataRecordViewController>()));
    }
    initRefresh();
    setStartType(startType_);
    // With 0, onDataTypechanged returned early because dataType_ starts at kReceived, so the first
    // page is asked for here; with 1 the switch itself loaded it.
    if (startType_ == kReceived)
        loadNewData();
}

void DataRecordViewController::initRefresh()
{
    auto table = outlets_.tableView.lock();
    if (!table)
        return;
    // The closures hold the screen weakly: header_ and footer_ belong to the screen and keep the
    // closures, so a strong capture would keep the screen alive for good.
    std::weak_ptr<DataRecordViewController> weakSelf = sharedAs<DataRecordViewController>();
    header_ = kovaline::RefreshHeader::attachTo(table, [weakSelf] {
        if (auto screen = weakSelf.lock())
            screen->loadNewData();
    });
    footer_ = kovaline::LoadMoreFooter::create([weakSelf] {
        if (auto screen = weakSelf.lock())
            screen->loadMoreData();
    });
    table->setTableFooterView(footer_);
}

void DataRecordViewController::onDataTypechanged(UIControl&)
{
    auto segments = outlets_.scDataType.lock();
    // Ignores a repeated value-changed event, so the lists and page counters are not swapped
    // twice.
    if (!segments || segments->selectedSegmentIndex() == dataType_)
        return;
    dataType_ = segments->selectedSegmentIndex();
    refreshView();
    if (auto table = outlets_.tableView.lock())
        table->reloadData();
    // Only a segment with no records asks for its first page; otherwise its kept records show as
    // they were.
    if (currentData().empty())
        loadNewData();
}

void DataRecordViewController::refreshView()
{
    bool over = false;
    // Worked swap: with received shown and page_ at 3, switching to sent stores 3 in getPage_ and
    // takes page_ from sendPage_; switching back restores getPage_, which a background reply may
    // have advanced meanwhile.
    if (dataType_ == kSent) {
        getPage_ = page_;
        page_ = sendPage_;
        over = isSendOver_;
    } else {
        sendPage_ = page_;
        page_ = getPage_;
        over = isGetOver_;
    }
    if (auto title = outlets_.lblDataLabel.lock())
        title->setText(dataType_ == kSent ? kSentTotalTitle : kReceivedTotalTitle);
    showFooter(!over);
    refreshTotalData();
}

void DataRecordViewController::showFooter(bool shown)
{
    if (auto table = outlets_.tableView.lock())
        footer_->showOn(*table, shown);
}

void DataRecordViewController::refreshTotalData()
{
    auto total = outlets_.lblData.lock();
    if (!total)
        return;
    double kilobytes = 0;
    if (auto bank = ZAVContext::sharedContext()->userBank()) {
        // With a held bank the total is the bank's own figure for the segment; without one it is
        // only the sum of the records loaded so far.
        kilobytes = dataType_ == kSent ? bank->giving() : bank->given();
    } else {
        for (const auto& record : currentData())
            kilobytes += record->flowNumber();
    }
    total->setText(ZAVApiUtil::getFlowStringWithKFlow(kilobytes));
}

void DataRecordViewController::loadNewData()
{
    page_ = 1;
    // The list is cleared before the reply so nothing stale shows; the refresh ticket makes onPage
    // drop any earlier reply still in flight for this segment.
    currentData().clear();
    (dataType_ == kSent ? isSendOver_ : isGetOver_) = false;
    requestPage(dataType_, page_, true, requestsOf(dataType_).refresh());
}

void DataRecordViewController::loadMoreData()
{
    // more() gives no ticket while the segment has a request in flight, so a second pull on the
    // footer asks for nothing.
    if (auto ticket = requestsOf(dataType_).more())
        requestPage(dataType_, page_, false, *ticket);
}

void DataRecordViewController::requestPage(long type, int32_t pageNumber, bool firstPage, kovaline::PageRequests::Ticket ticket)
{
    // The strong capture keeps the screen alive until the reply comes, so onPage has a screen to
    // write to.
    auto screen = sharedAs<DataRecordViewController>();
    std::make_shared<ZAVApi>()->get_flow_records(pageNumber, kPageSize, type == kReceived,
        [screen, type, firstPage, ticket](int32_t code, const std::optional<std::string>& message, std::optional<Records> records) {
            screen->onPage(type, firstPage, ticket, code, message, records);
        });
}

void DataRecordViewController::onPage(long type, bool firstPage, kovaline::PageRequests::Ticket ticket, int32_t code,
    const std::optional<std::string>& message, const std::optional<Records>& records)
{
    // A reply asked for before the segment's latest refresh would list its records twice or out of order.
    if (!requestsOf(type).answered(ticket))
        return;
    long count = 0;
    // The first page fails on any code below 1, later pages only below 0: a code of 0 fails page 1
    // but succeeds for page 2. A failure leaves count at 0.
    if (code < (firstPage ? 1 : 0)) {
        if (firstPage)
            kovaline::AccountRules::showOverTabs(message);
        else
            kovaline::ShortMessageView::showInView(view(), message.value_or(""));
    } else {
        // Advances the asked segment's stored counter, which refreshView copies into page_ when
        // that segment is shown next.
        ++(type == kSent ? sendPage_ : getPage_);
        if (records) {
            auto& list = listOf(type);
            list.insert(list.end(), records->begin(), records->end());
            count = static_cast<long>(records->size());
        }
        auto table = outlets_.tableView.lock();
        // Reloads only when the reply's segment is on screen; otherwise the records wait in their
        // list.
        if (type == dataType_ && table)
            table->reloadData();
    }
    checkEnd(count, type);
    refreshTotalData();
}

void DataRecordViewController::checkEnd(long count, long type)
{
    // The refresh controls and page_ belong to the shown segment, so a background reply changes
    // only its own end flag.
    bool shown = type == dataType_;
    if (shown) {
        header_->endRefreshing();
        footer_->endRefreshing();
        ++page_;
    }
    // Fewer than ten records ends the segment: 7 sets the end flag and hides the footer, 10 keeps
    // the footer for another page. A failed reply, with count 0, also sets the flag.
    if (count < kPageSize) {
        (type == kSent ? isSendOver_ : isGetOver_) = true;
        if (shown)
            showFooter(false);
    } else if (shown) {
        showFooter(true);
    }
}

long DataRecordViewController::tableViewNumberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(currentData().size());
}

std::shared_ptr<UITableViewCell> DataRecordViewController::tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    const auto& list = currentData();
    // A row outside the list gets the dequeued cell unfilled instead of a read past the end.
    if (!cell || indexPath.row < 0 || indexPath.row >= static_cast<long>(list.size()))
        return cell;
    const auto& record = *list[static_cast<size_t>(indexPath.row)];
    setLabel(cell, kKindTag, record.poolResourceName());
    setLabel(cell, kTimeTag, record.time().value_or(""));
    setLabel(cell, kRestTag, fmt::format(kRestFormat, ZAVApiUtil::getFlowStringWithKFlow(record.restFlowNum())));
    if (auto amount = std::dynamic_pointer_cast<UILabel>(cell->viewWithTag(kAmountTag))) {
        // Sign and color follow the shown segment: sent rows get "-" in the theme's orange,
        // received rows "+" in blue.
        bool sent = dataType_ == kSent;
        amount->setText((sent ? "-" : "+") + ZAVApiUtil::getFlowStringWithKFlow(record.flowNumber()));
        auto theme = ZAVTheme::sharedTheme();
        amount->setTextColor(sent ? theme->ZAVOrange() : theme->ZAVBlue());
    }
    return cell;
}

void DataRecordViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    const auto& list = currentData();
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(list.size()))
        return;
    auto pageFlow = ZAVPageFlow::sharedPageflow();
    // Falls back to the page flow's main storyboard when the screen has none.
    auto board = storyboard() ? storyboard() : pageFlow->mainStoryboard();
    auto result = std::dynamic_pointer_cast<SendResultViewController>(
        pageFlow->pushViewControllerWithName(kResultScene, navigationController(), board, true));
    if (result)
        result->setRecord(list[static_cast<size_t>(indexPath.row)], dataType_ == kSent);
}
