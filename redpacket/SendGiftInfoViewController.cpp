#include "redpacket/SendGiftInfoViewController.h"

#include "core/api/ZAVApiUtil.h"
#include "core/shell/ZAVTheme.h"
#include "redpacket/PacketGrabs.h"

#include <fmt/format.h>

namespace {

using kovaline::PacketGrabs;

constexpr const char* kCountsFormat = "{}/{}";
constexpr const char* kAmountsFormat = "{}/{}";
constexpr const char* kSentStatusFormat = "已领取{}个，共{}";
constexpr const char* kSentNothingTaken = "0MB";
constexpr const char* kSentReceivedFormat = "收到{}";
constexpr CGFloat kStatusFontSize = 14;
constexpr CGFloat kCellAmountFontSize = 12;
constexpr int64_t kAlignRight = 2;

}

// Shows one sent packet. setRedPaper may come before or after the view loads: it only stores the
// packet until the view exists, and viewDidLoad calls it again with the stored packet. Filling
// shows the header and a first counts line from the packet alone, then asks PacketGrabs for the
// grabs. When they arrive in grabsLoaded, reloadViews works out the luckiest grab and the amount
// taken, rewrites the counts and reloads the table. The finished stamp starts hidden and is only
// ever shown.
void SendGiftInfoViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    // Hidden until showCounts finds every share taken.
    if (auto stamp = outlets_.imgStatus.lock())
        stamp->setHidden(true);
    if (auto table = outlets_.tableView.lock()) {
        table->setDataSource(std::static_pointer_cast<UITableViewDataSource>(sharedAs<SendGiftInfoViewController>()));
        table->setTableDelegate(std::static_pointer_cast<UITableViewDelegate>(sharedAs<SendGiftInfoViewController>()));
    }
    // Fills the screen with a packet that was set before the view loaded.
    setRedPaper(redPaper_);
}

void SendGiftInfoViewController::setRedPaper(std::shared_ptr<ZAVRedPaper> redPaper)
{
    redPaper_ = std::move(redPaper);
    // A null packet is only stored, which keeps the redPaper_ dereferences below off that path.
    if (!redPaper_ || !isViewLoaded())
        return;
    PacketGrabs::setPicture(outlets_.imgUser.lock(), redPaper_->picUrl());
    if (auto name = outlets_.lblName.lock())
        name->setText(redPaper_->name());
    if (auto time = outlets_.lblTime.lock())
        time->setText(redPaper_->time());
    if (auto desc = outlets_.lblDesc.lock())
        desc->setText(redPaper_->message());
    // Until the grabs arrive, the line shows the packet's receiveNum with kSentNothingTaken as the
    // amount taken.
    showCounts(redPaper_->receiveNum(), kSentNothingTaken);
    // Each packet set on a loaded view asks for its grabs again.
    initData();
}

void SendGiftInfoViewController::initData()
{
    PacketGrabs::load(redPaper_, sharedAs<SendGiftInfoViewController>(), &SendGiftInfoViewController::grabsLoaded);
}

void SendGiftInfoViewController::grabsLoaded(const ZAVRedPaper::Detials& grabs)
{
    // The table's row count follows this list.
    currentData_ = grabs;
    reloadViews();
}

void SendGiftInfoViewController::reloadViews()
{
    auto summary = PacketGrabs::summarize(currentData_);
    // Kept so each cell can tell whether it holds the luckiest grab.
    luckRP_ = summary.luckiest;
    // The count comes from PacketGrabs::shownCount for the packet and its grabs, and the amount
    // comes from the summary's taken total.
    showCounts(PacketGrabs::shownCount(*redPaper_, currentData_), ZAVApiUtil::getFlowStringWithKFlow(summary.taken));
    if (auto table = outlets_.tableView.lock())
        table->reloadData();
}

// The counts line with its two bold parts; the stamp shows once every share is gone and stays.
void SendGiftInfoViewController::showCounts(long taken, const std::string& takenAmount)
{
    // Nothing here hides the stamp again, so once shown it stays.
    if (PacketGrabs::isAllTaken(*redPaper_, taken)) {
        if (auto stamp = outlets_.imgStatus.lock())
            stamp->setHidden(false);
    }
    auto status = outlets_.rtGiftStatus.lock();
    if (!status)
        return;
    // For example, 3 taken of 10 gives "3/10".
    auto counts = fmt::format(kCountsFormat, taken, redPaper_->totalNum());
    auto amounts = fmt::format(kAmountsFormat, takenAmount, ZAVApiUtil::getFlowStringWithKFlow(redPaper_->totalFlow()));
    status->setFont(UIFont::systemFontOfSize(kStatusFontSize));
    status->setBoldColor(ZAVTheme::sharedTheme()->ZAVBlue());
    // Both parts are also passed as bold text, so they appear in the bold colour within the
    // sentence.
    status->setText(fmt::format(kSentStatusFormat, counts, amounts));
    status->setBoldTextArray({ counts, amounts });
}

long SendGiftInfoViewController::tableViewNumberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(currentData_.size());
}

std::shared_ptr<UITableViewCell> SendGiftInfoViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
    const NSIndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    // A null grab entry, or a row outside the list, leaves the reused cell unfilled.
    if (!cell || indexPath.row < 0 || indexPath.row >= static_cast<long>(currentData_.size()) || !currentData_[static_cast<size_t>(indexPath.row)])
        return cell;
    const auto& grab = *currentData_[static_cast<size_t>(indexPath.row)];
    PacketGrabs::setCellPicture(*cell, kPictureTag, grab.userPicUrl());
    PacketGrabs::setCellText(*cell, kPhoneTag, grab.phone());
    if (auto amount = std::dynamic_pointer_cast<SURichTextView>(cell->viewWithTag(kAmountTag))) {
        auto flow = ZAVApiUtil::getFlowStringWithKFlow(grab.flowNum());
        amount->setFont(UIFont::systemFontOfSize(kCellAmountFontSize));
        amount->setBoldColor(ZAVTheme::sharedTheme()->ZAVBlue());
        amount->setTextAlignment(kAlignRight);
        // The amount is bold inside the received line.
        amount->setText(fmt::format(kSentReceivedFormat, flow));
        amount->setBoldTextArray({ flow });
    }
    PacketGrabs::setCellText(*cell, kTimeTag, grab.time());
    PacketGrabs::setCellText(*cell, kThanksTag, grab.content());
    // Set for every row, so a reused cell loses the mark when its grab is not the luckiest.
    PacketGrabs::setCellShown(*cell, kLuckiestTag, PacketGrabs::isLuckiest(grab, luckRP_));
    return cell;
}
