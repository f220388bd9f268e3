/*
 * Drives the received and sent packet lists on one table. The screen reports tab changes through
 * willShowTab and then didShowTab; these pick the list the table shows and load one that is still
 * empty. loadNewData and loadMoreData ask the API for a page, tagged with the list's PageRequests
 * ticket. onPage drops stale replies, appends the page, advances the page number and hands the
 * count to checkEnd, which ends the list when fewer than ten packets come back. Cell filling and
 * row taps read the shown list and open the detail, the grab popup or the send-more picker from
 * the screen's storyboard.
 */
#include "redpacket/PacketLists.h"

#include "account/AccountRules.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/RedPaperInfo.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/UITableView+ZAVTableViewCategory.h"
#include "core/shell/ZAVTheme.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"
#include "redpacket/GetRedPaperViewController.h"
#include "redpacket/PacketDetail.h"
#include "redpacket/SendRPListAllViewController.h"
#include "shared_utils/foundation/NSObject+SUObjectCategory.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"

#include <fmt/format.h>

namespace kovaline {
namespace {

constexpr const char* kSenderFormat = "{}的红包";
constexpr const char* kGrabText = "立即领取";
constexpr const char* kTakenText = "已领取";
constexpr const char* kExpiredText = "红包已过期";
constexpr const char* kSharesFormat = "{}/{}个";

// Sets the text and colour only when the tagged view is a UILabel; a missing or different view
// leaves the cell as it was.
void setStatus(UITableViewCell& cell, long tag, const std::string& text, const UIColor& colour)
{
    if (auto label = std::dynamic_pointer_cast<UILabel>(cell.viewWithTag(tag))) {
        label->setText(text);
        label->setTextColor(colour);
    }
}

void setText(UITableViewCell& cell, long tag, const std::optional<std::string>& text)
{
    if (auto label = std::dynamic_pointer_cast<UILabel>(cell.viewWithTag(tag)))
        label->setText(text);
}

// Open means a packet the user received, not one the user sent, whose state is still open; only
// these rows offer the grab popup.
bool isOpen(const ZAVRedPaper& packet)
{
    return !packet.isSend() && packet.state() == ZAVRedPaper::kStateOpen;
}

// A new controller of the scene of the screen's own storyboard.
template <class Controller>
std::shared_ptr<Controller> instantiate(const UIViewController& screen, const char* scene)
{
    // A screen without a storyboard yields null, and so does a scene whose controller is not of
    // the asked type.
    auto board = screen.storyboard();
    return board ? std::dynamic_pointer_cast<Controller>(board->instantiateViewControllerWithIdentifier(scene)) : nullptr;
}

}

void PacketLists::attach(const std::shared_ptr<UIViewController>& screen, const std::shared_ptr<UITableView>& table)
{
    screen_ = screen;
    table_ = table;
    // Every callback holds this object weakly, so the header, footer and grab flow it owns form no
    // cycle and do nothing once it is gone.
    std::weak_ptr<PacketLists> weakSelf = sharedAs<PacketLists>();
    // Built before the table check, so the grab flow exists even without a table; its places are
    // looked up at each use and follow the screen's current navigation controller.
    grab_ = PacketGrabFlow::create([weakSelf] {
        auto lists = weakSelf.lock();
        auto navigation = lists ? lists->navigation() : nullptr;
        return PacketGrabFlow::Places { navigation, navigation };
    });
    if (!table)
        return;
    header_ = RefreshHeader::attachTo(table, [weakSelf] {
        if (auto lists = weakSelf.lock())
            lists->loadNewData();
    });
    footer_ = LoadMoreFooter::create([weakSelf] {
        if (auto lists = weakSelf.lock())
            lists->loadMoreData();
    });
    table->setTableFooterView(footer_);
}

PacketLists::Packets& PacketLists::currentData()
{
    // currentType_ is kFormTab only until a list tab is first shown; until then the table shows
    // noData_, which nothing fills.
    return currentType_ == kFormTab ? noData_ : listOf(currentType_);
}

void PacketLists::willShowTab(long tab)
{
    // Any issue overlay from the previous tab comes off first; refreshView then switches
    // currentType_ only for a list tab, so the form tab keeps the last list behind it.
    if (auto table = table_.lock())
        ZAVTableViewCategory::removeIssueView(*table);
    dataType_ = tab;
    refreshView();
}

void PacketLists::didShowTab(long tab)
{
    reloadTable();
    // An empty list loads anew each time its tab is shown, including one that ended with no
    // packets.
    if (tab != kFormTab && listOf(tab).empty())
        loadNewData();
}

void PacketLists::willAppear()
{
    reloadTable();
}

void PacketLists::refreshView()
{
    if (dataType_ == kFormTab)
        return;
    currentType_ = dataType_;
    // An ended list hides its footer, so the user cannot ask for pages past its end.
    showFooter(!isOverOf(dataType_));
}

void PacketLists::showFooter(bool shown)
{
    if (auto table = table_.lock())
        footer_->showOn(*table, shown);
}

void PacketLists::reloadTable()
{
    if (auto table = table_.lock())
        table->reloadData();
}

void PacketLists::loadNewData()
{
    long type = dataType_;
    if (type == kFormTab)
        return;
    // Page, list and end flag reset together, and the table reloads at once so it does not keep
    // the cleared rows; refresh() then issues the ticket that makes earlier requests' replies
    // answer false in onPage.
    pageOf(type) = 1;
    listOf(type).clear();
    reloadTable();
    isOverOf(type) = false;
    requestPage(type, 1, true, requestsOf(type).refresh());
}

void PacketLists::loadMoreData()
{
    if (dataType_ == kFormTab)
        return;
    // more() gives no ticket while the list has a request in flight, so a second pull during a
    // pending one sends nothing.
    if (auto ticket = requestsOf(dataType_).more())
        requestPage(dataType_, pageOf(dataType_), false, *ticket);
}

void PacketLists::requestPage(long type, int32_t page, bool refresh, PageRequests::Ticket ticket)
{
    std::weak_ptr<PacketLists> weakSelf = sharedAs<PacketLists>();
    // The first argument selects sent records; the reply carries type, refresh and ticket, so
    // onPage files it under the list that asked even if the tab changed meanwhile.
    std::make_shared<ZAVApi>()->get_redpaper_records(type == kSentTab, page, kPageSize,
        [weakSelf, type, refresh, ticket](int32_t code, const std::optional<std::string>& message, std::optional<Packets> packets) {
            if (auto lists = weakSelf.lock())
                lists->onPage(type, refresh, ticket, code, message, packets);
        });
}

void PacketLists::onPage(long type, bool refresh, PageRequests::Ticket ticket, int32_t code,
    const std::optional<std::string>& message, const std::optional<Packets>& page)
{
    // A reply whose ticket the list no longer accepts is dropped whole, so it neither appends
    // packets nor stops the spinners.
    if (!requestsOf(type).answered(ticket))
        return;
    bool shown = type == dataType_;
    long count = 0;
    // A refresh needs a code of at least 1 and a further page a code of at least 0; a missing page
    // also fails. On failure count stays 0, so checkEnd below marks the list ended.
    if (code < (refresh ? 1 : 0) || !page) {
        AccountRules::showOverTabs(message);
        if (refresh && shown)
            showIssue(kNetworkIssueImage, true);
    } else {
        // The page number advances only on success: after page 1 brings ten packets, the next
        // loadMoreData asks for page 2.
        ++pageOf(type);
        auto& list = listOf(type);
        list.insert(list.end(), page->begin(), page->end());
        count = static_cast<long>(page->size());
        if (shown)
            reloadTable();
        // An empty first page shows the list's own empty picture, with no retry target, unlike the
        // network issue.
        if (refresh && shown && page->empty())
            showIssue(type == kSentTab ? kNoSentImage : kNoReceivedImage, false);
    }
    checkEnd(count, type);
}

void PacketLists::showIssue(const char* image, bool retries)
{
    auto table = table_.lock();
    if (!table)
        return;
    std::optional<SUTargetObject::Selector> selector;
    // Only the network issue gets this object as its tap target, so tapping it retries through
    // onTapNetworkIssue.
    if (retries)
        selector = SUTargetObject::selector("onTapNetworkIssue", &PacketLists::onTapNetworkIssue);
    ZAVTableViewCategory::showIssueWithImage(*table, UIImage::imageNamed(image), retries ? sharedAs<PacketLists>() : nullptr, selector);
}

void PacketLists::checkEnd(long count, long type)
{
    bool shown = type == dataType_;
    // The header and footer belong to the one table, so only the shown list stops their spinners.
    if (shown) {
        header_->endRefreshing();
        footer_->endRefreshing();
    }
    // Fewer than kPageSize packets means the end. For example, 7 packets mark the list over and
    // hide the footer, while a full 10 keep the footer for the next page.
    if (count < kPageSize) {
        isOverOf(type) = true;
        if (shown)
            showFooter(false);
    } else if (shown) {
        showFooter(true);
    }
}

void PacketLists::onTapNetworkIssue()
{
    if (auto table = table_.lock())
        ZAVTableViewCategory::removeIssueView(*table);
    loadNewData();
}

long PacketLists::tableViewNumberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(currentData().size());
}

std::shared_ptr<UITableViewCell> PacketLists::tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    const auto& list = currentData();
    // Rows out of range and null packets get the dequeued cell back untouched.
    if (!cell || indexPath.row < 0 || indexPath.row >= static_cast<long>(list.size()) || !list[static_cast<size_t>(indexPath.row)])
        return cell;
    const auto& packet = list[static_cast<size_t>(indexPath.row)];
    setText(*cell, kNameTag, fmt::format(kSenderFormat, packet->name().value_or("")));
    setText(*cell, kAmountTag, ZAVApiUtil::getFlowStringWithKFlow(packet->totalFlow()));
    setText(*cell, kTimeTag, packet->time());
    // The row's style follows the tab in dataType_, not the list in currentType_.
    if (dataType_ == kSentTab)
        fillSent(*cell, packet);
    else
        fillReceived(*cell, *packet);
    return cell;
}

void PacketLists::fillReceived(UITableViewCell& cell, const ZAVRedPaper& packet)
{
    auto blue = ZAVTheme::sharedTheme()->ZAVBlue();
    if (isOpen(packet))
        setStatus(cell, kStatusTag, kGrabText, blue);
    else if (!packet.isSend() && packet.state() == ZAVRedPaper::kStateExpired)
        setStatus(cell, kStatusTag, kExpiredText, blue);
    else
        setStatus(cell, kStatusTag, kTakenText, UIColor::blackColor());
    // Received rows share the cell layout, so the send-more button left from a former sent row is
    // hidden.
    if (auto button = cell.viewWithTag(kSendMoreTag))
        button->setHidden(true);
}

void PacketLists::fillSent(UITableViewCell& cell, const std::shared_ptr<ZAVRedPaper>& packet)
{
    // Shows shares taken over shares made; for example 3 taken of 5 gives "3/5" followed by the
    // format's unit.
    setStatus(cell, kStatusTag, fmt::format(kSharesFormat, packet->receiveNum(), packet->totalNum()), ZAVTheme::sharedTheme()->ZAVBlue());
    auto button = std::dynamic_pointer_cast<UIButton>(cell.viewWithTag(kSendMoreTag));
    if (!button)
        return;
    // Closed when every share is taken or the packet expired: 5 taken of 5 hides the button.
    bool closed = packet->receiveNum() >= packet->totalNum() || packet->state() == ZAVRedPaper::kStateExpired;
    button->setHidden(closed);
    // A reused cell carries the packet of its new row, and one action.
    SUObjectCategory::setDumpObject(*button, closed ? std::any() : std::any(packet));
    // Removal runs for closed rows too, so a hidden button on a reused cell keeps no action from
    // this object.
    button->removeTarget(this, UIControlEventTouchUpInside);
    if (!closed)
        button->addTarget(sharedAs<PacketLists>(), &PacketLists::onSendMoreClicked, UIControlEventTouchUpInside);
}

void PacketLists::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    const auto& list = currentData();
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(list.size()))
        return;
    auto packet = list[static_cast<size_t>(indexPath.row)];
    if (!packet)
        return;
    // Sent rows open their detail, open received rows the grab popup, and other received rows the
    // grab flow's detail.
    if (dataType_ == kSentTab)
        openDetail(packet);
    else if (isOpen(*packet))
        openGrabPopup(packet);
    else if (grab_)
        grab_->openDetail(packet, nullptr, false);
}

std::shared_ptr<UINavigationController> PacketLists::navigation() const
{
    auto screen = screen_.lock();
    return screen ? screen->navigationController() : nullptr;
}

void PacketLists::openDetail(const std::shared_ptr<ZAVRedPaper>& packet)
{
    auto screen = screen_.lock();
    auto navigation = this->navigation();
    // navigation() succeeds only while the screen is alive, so screen is set here; the scene must
    // yield a PacketDetail or nothing is pushed.
    auto controller = navigation ? instantiate<UIViewController>(*screen, kSentDetailScene) : nullptr;
    auto detail = std::dynamic_pointer_cast<PacketDetail>(controller);
    if (!detail)
        return;
    detail->setRedPaper(packet);
    navigation->pushViewController(controller, true);
}

void PacketLists::openGrabPopup(const std::shared_ptr<ZAVRedPaper>& packet)
{
    // A user not fully logged in is sent to login instead of the popup.
    if (!ZAVContext::sharedContext()->isFullLogin()) {
        ZAVPageFlow::sharedPageflow()->showLogin();
        return;
    }
    auto screen = screen_.lock();
    auto navigation = this->navigation();
    auto popup = navigation ? instantiate<GetRedPaperViewController>(*screen, kGrabScene) : nullptr;
    if (!popup)
        return;
    popup->setRedPaper(packet);
    // As delegate, this object receives the popup's open tap, which didClickedGetRedPaper passes
    // to the grab flow.
    popup->setDelegate(std::static_pointer_cast<GetRedPaperViewControllerDelegate>(sharedAs<PacketLists>()));
    // The popup's view is sized to the whole main screen before it is presented.
    CGSize size = UIScreen::mainScreen().bounds().size;
    popup->view()->setFrame(CGRectMake(0, 0, size.width, size.height));
    std::weak_ptr<PacketLists> weakSelf = sharedAs<PacketLists>();
    SUPopupViewController::presentPopupViewController(navigation, popup, SUPopupViewController::AnimationType::Fade, [weakSelf] {
        if (auto lists = weakSelf.lock())
            lists->didFinishedGetRedPaper();
    });
}

void PacketLists::didClickedGetRedPaper(const std::shared_ptr<ZAVRedPaper>& redPaper)
{
    if (grab_)
        grab_->grab(redPaper);
}

void PacketLists::onSendMoreClicked(UIControl& sender)
{
    if (!ZAVContext::sharedContext()->isFullLogin()) {
        ZAVPageFlow::sharedPageflow()->showLogin();
        return;
    }
    auto carried = SUObjectCategory::dumpObject(sender);
    // any_cast through a pointer gives null when the button carries nothing, as a closed row's
    // does, so no picker opens.
    const auto* packet = std::any_cast<std::shared_ptr<ZAVRedPaper>>(&carried);
    auto screen = screen_.lock();
    auto navigation = screen ? screen->navigationController() : nullptr;
    auto picker = navigation && packet && *packet ? instantiate<SendRPListAllViewController>(*screen, kPickerScene) : nullptr;
    if (!picker)
        return;
    const auto& sent = **packet;
    // A packet of one share goes to one friend.
    picker->setSingleMode(sent.totalNum() == 1);
    // The picker gets the packet's id, its share count as text and its total data; a missing id
    // becomes empty.
    picker->setRpInfo(RedPaperInfo::RedPaperWithId(sent.lid().value_or(""), std::to_string(sent.totalNum()), sent.totalFlow()));
    navigation->pushViewController(picker, true);
}

}
