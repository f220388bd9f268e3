/*
 * Shows one received packet and its grabs. The setters store the packet, the grab result and the
 * expired flag, and viewDidLoad applies them again once the outlets exist. Setting the packet
 * fills the header, shows an average share and asks PacketGrabs for the grab list. grabsLoaded
 * then finds the user's own grab by phone, the luckiest grab and the taken totals, and redraws.
 * The thank-you area opens only for the user's own unthanked grab; the text is chosen in an action
 * sheet and sent to the API, after which the grab is marked thanked.
 */
#include "redpacket/RecGiftInfoViewController.h"

#include "account/AccountRules.h"
#include "bank/ChoiceSheet.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/shell/ZAVTheme.h"
#include "redpacket/PacketGrabs.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>

namespace {

using kovaline::PacketGrabs;

constexpr const char* kSenderFormat = "{}的红包";
constexpr const char* kReceivedFormat = "我收到{}";
constexpr const char* kStatusFormat = "已领取{}/{}个，共{}/{}";
constexpr const char* kNothingTaken = "0MB";
constexpr CGFloat kReceivedFontSize = 14;
constexpr CGFloat kReceivedBoldFontSize = 18;
constexpr int64_t kAlignCentre = 1;

// No logged-in user gives no phone, so no grab matches as the user's own.
std::optional<std::string> userPhone()
{
    auto user = ZAVContext::sharedContext()->user();
    return user ? user->phone() : std::nullopt;
}

}

void RecGiftInfoViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    showStatusLine(false);
    if (auto height = outlets_.heightOfThanks.lock()) {
        // The thanks area's designed height is saved and collapsed; showThanksArea restores it
        // later.
        orgThanksHeight_ = height->constant();
        height->setConstant(0);
    }
    if (auto received = outlets_.rtRecData.lock()) {
        received->setFont(UIFont::systemFontOfSize(kReceivedFontSize));
        received->setBoldColor(ZAVTheme::sharedTheme()->ZAVBlue());
        received->setBoldFont(UIFont::systemFontOfSize(kReceivedBoldFontSize));
        received->setTextAlignment(kAlignCentre);
        received->setHidden(true);
    }
    if (auto table = outlets_.tableView.lock()) {
        table->setDataSource(std::static_pointer_cast<UITableViewDataSource>(sharedAs<RecGiftInfoViewController>()));
        table->setTableDelegate(std::static_pointer_cast<UITableViewDelegate>(sharedAs<RecGiftInfoViewController>()));
    }
    // Values set before the view loaded were only stored, so each setter runs again now to show
    // them; the packet goes last because it loads the grabs.
    setIsExpired(isExpired_);
    setRushResult(rushResult_);
    setRedPaper(redPaper_);
    if (auto button = outlets_.btnThankContent.lock())
        button->setTitle(kThanksTexts.front(), UIControlStateNormal);
}

void RecGiftInfoViewController::setIsExpired(bool isExpired)
{
    isExpired_ = isExpired;
    if (isViewLoaded())
        showStatusLine(isExpired_);
}

void RecGiftInfoViewController::setRushResult(std::shared_ptr<ZAVRushResult> rushResult)
{
    rushResult_ = std::move(rushResult);
    // The grab result's amount replaces the average share that setRedPaper shows.
    if (rushResult_ && isViewLoaded())
        showReceived(rushResult_->luckyAmount());
}

void RecGiftInfoViewController::setRedPaper(std::shared_ptr<ZAVRedPaper> redPaper)
{
    redPaper_ = std::move(redPaper);
    if (!redPaper_ || !isViewLoaded())
        return;
    PacketGrabs::setPicture(outlets_.imgUser.lock(), redPaper_->picUrl());
    if (auto name = outlets_.lblName.lock())
        name->setText(fmt::format(kSenderFormat, redPaper_->name().value_or("")));
    if (auto desc = outlets_.lblDesc.lock())
        desc->setText(redPaper_->message());
    if (!rushResult_) {
        // The average share until the grabs tell the user's own; a packet without shares has none.
        myData_ = redPaper_->totalNum() > 0 ? redPaper_->totalFlow() / redPaper_->totalNum() : 0;
        // For example, a total of 1000 over 4 shares shows 250 until grabsLoaded finds the user's
        // own grab.
        showReceived(myData_);
    }
    if (auto status = outlets_.lblGiftStatus.lock()) {
        // Until the grabs arrive, the taken amount reads as nothing.
        status->setText(fmt::format(kStatusFormat, redPaper_->receiveNum(), redPaper_->totalNum(), kNothingTaken,
            ZAVApiUtil::getFlowStringWithKFlow(redPaper_->totalFlow())));
    }
    initData();
}

void RecGiftInfoViewController::initData()
{
    PacketGrabs::load(redPaper_, sharedAs<RecGiftInfoViewController>(), &RecGiftInfoViewController::grabsLoaded);
}

void RecGiftInfoViewController::grabsLoaded(const ZAVRedPaper::Detials& grabs)
{
    currentData_ = grabs;
    reloadViews();
}

void RecGiftInfoViewController::reloadViews()
{
    auto phone = userPhone();
    // Grabs are matched by phone; if several match, the last one sets myRP_ and the amount shown.
    for (const auto& grab : currentData_) {
        if (grab && phone && grab->phone() == phone) {
            myRP_ = grab;
            myData_ = grab->flowNum();
            showReceived(myData_);
        }
    }
    auto summary = PacketGrabs::summarize(currentData_);
    luckRP_ = summary.luckiest;
    // The thanks area opens only when the user's own grab reports isThank of 0; otherwise it keeps
    // its current height.
    if (myRP_ && myRP_->isThank() == 0)
        showThanksArea(true);
    long shown = PacketGrabs::shownCount(*redPaper_, currentData_);
    bool cameByGrab = rushResult_ || myRP_;
    // A screen reached by a grab shows the status line only when expired; otherwise the line also
    // shows when every share is taken.
    showStatusLine(cameByGrab ? isExpired_ : PacketGrabs::isAllTaken(*redPaper_, shown) || isExpired_);
    // An expired packet from which the user got nothing is flagged, and its status line says so.
    if (redPaper_->state() == ZAVRedPaper::kStateExpired && !myRP_) {
        setIsExpired(true);
        if (auto status = outlets_.lblRPStatus.lock())
            status->setText(kExpiredText);
    }
    if (auto received = outlets_.rtRecData.lock())
        received->setHidden(!cameByGrab);
    if (auto status = outlets_.lblGiftStatus.lock()) {
        status->setText(fmt::format(kStatusFormat, shown, redPaper_->totalNum(),
            ZAVApiUtil::getFlowStringWithKFlow(summary.taken),
            ZAVApiUtil::getFlowStringWithKFlow(redPaper_->totalFlow())));
    }
    if (auto table = outlets_.tableView.lock())
        table->reloadData();
}

void RecGiftInfoViewController::showReceived(double kilobytes)
{
    auto received = outlets_.rtRecData.lock();
    if (!received)
        return;
    auto amount = ZAVApiUtil::getFlowStringWithKFlow(kilobytes);
    received->setText(fmt::format(kReceivedFormat, amount));
    received->setBoldTextArray({ amount });
}

void RecGiftInfoViewController::showStatusLine(bool shown)
{
    if (auto status = outlets_.lblRPStatus.lock())
        status->setHidden(!shown);
}

void RecGiftInfoViewController::showThanksArea(bool shown)
{
    if (auto height = outlets_.heightOfThanks.lock())
        height->setConstant(shown ? orgThanksHeight_ : 0);
}

std::string RecGiftInfoViewController::thanksText() const
{
    auto button = outlets_.btnThankContent.lock();
    return button ? button->titleForState(UIControlStateNormal).value_or("") : std::string();
}

void RecGiftInfoViewController::onThanksContentClicked(UIControl&)
{
    std::vector<std::string> texts(kThanksTexts.begin(), kThanksTexts.end());
    // current is the index of the chosen text, or the count of texts when the title matches none.
    auto current = std::find(texts.begin(), texts.end(), thanksText());
    kovaline::ChoiceSheet::show(texts, current - texts.begin(), sharedAs<RecGiftInfoViewController>(), view(), kThanksSheetTag);
}

void RecGiftInfoViewController::actionSheetClickedButtonAtIndex(UIActionSheet& sheet, long index)
{
    // Only the thanks sheet, with an index inside kThanksTexts, changes the title.
    if (sheet.tag() != kThanksSheetTag || index < 0 || index >= static_cast<long>(kThanksTexts.size()))
        return;
    if (auto button = outlets_.btnThankContent.lock())
        button->setTitle(kThanksTexts[static_cast<size_t>(index)], UIControlStateNormal);
}

void RecGiftInfoViewController::onThankClicked(UIControl&)
{
    auto text = thanksText();
    std::weak_ptr<RecGiftInfoViewController> weakSelf = sharedAs<RecGiftInfoViewController>();
    // The text is taken now and passed through, so the grab records what was sent even if the
    // title changes meanwhile; without a packet an empty id is sent.
    std::make_shared<ZAVApi>()->acknowledge(redPaper_ ? redPaper_->lid().value_or("") : std::string(), text,
        [weakSelf, text](int32_t code, const std::optional<std::string>& message, const nlohmann::json&) {
            // A code below 1 shows the server's message and leaves the thanks area open.
            if (code < 1) {
                kovaline::AccountRules::showOverTabs(message);
                return;
            }
            if (auto screen = weakSelf.lock())
                screen->thanked(text);
        });
}

void RecGiftInfoViewController::thanked(const std::string& text)
{
    // The area collapses even when no own grab is known; otherwise the table reloads to show the
    // sent text on the user's row.
    showThanksArea(false);
    if (!myRP_)
        return;
    myRP_->setIsThank(1);
    myRP_->setContent(text);
    if (auto table = outlets_.tableView.lock())
        table->reloadData();
}

long RecGiftInfoViewController::tableViewNumberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(currentData_.size());
}

std::shared_ptr<UITableViewCell> RecGiftInfoViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
    const NSIndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    // Rows out of range or with a null grab get the dequeued cell back untouched.
    if (!cell || indexPath.row < 0 || indexPath.row >= static_cast<long>(currentData_.size()) || !currentData_[static_cast<size_t>(indexPath.row)])
        return cell;
    const auto& grab = *currentData_[static_cast<size_t>(indexPath.row)];
    PacketGrabs::setCellPicture(*cell, kPictureTag, grab.userPicUrl());
    PacketGrabs::setCellText(*cell, kPhoneTag, grab.phone());
    PacketGrabs::setCellText(*cell, kAmountTag, ZAVApiUtil::getFlowStringWithKFlow(grab.flowNum()));
    PacketGrabs::setCellText(*cell, kThanksTag, grab.content());
    // The luckiest mark is set shown or hidden on every cell, so a reused cell does not keep it.
    PacketGrabs::setCellShown(*cell, kLuckiestTag, PacketGrabs::isLuckiest(grab, luckRP_));
    return cell;
}
