/*
 * Builds the red-packet screens: the gift screen with its tabbed table and make form, the made and
 * sent result screens, and the popup of chosen users. Each builder casts the owner, builds its
 * view, fills and hands over the outlets, then sets the title and view. kWidth fixes most inner
 * widths to a 320-wide screen. buildForm lays out the make form row by row, and caption,
 * radioGroup and numberField place each row at a running top.
 */
#include "resources/RedPacketScenes.h"

#include "platform/uikit/UIScreen.h"
#include "redpacket/DataGiftViewController.h"
#include "redpacket/MadeRedPaperViewController.h"
#include "redpacket/PacketLists.h"
#include "redpacket/SelectedUserViewController.h"
#include "redpacket/SendRedPaperResultViewController.h"
#include "shared_utils/ui/SURichTextView.h"
#include "resources/ControllerScene.h"
#include "resources/GiftInfoScenes.h"
#include "shared_utils/ui/SURadioView.h"

#include <utility>
#include <vector>

namespace kovaline {
namespace {

constexpr const char* kGiftTitle = "流量红包";
constexpr const char* kMadeTitle = "红包已装好";
constexpr const char* kSentTitle = "红包已发送";
constexpr CGRect kPopupFrame { { 10, 80 }, { 300, 320 } };
constexpr CGFloat kPopupBarHeight = 40;
constexpr CGFloat kWidth = 320;
constexpr CGFloat kFormTop = 110;
constexpr CGFloat kPacketRowHeight = 54;
constexpr CGFloat kFormRowHeight = 36;
constexpr CGFloat kRowGap = 8;
constexpr CGFloat kCaptionWidth = 90;
constexpr CGFloat kRadioWidth = 95;
constexpr CGFloat kMakeButtonBottom = 60;
constexpr CGFloat kInfoInterval = 40;
constexpr CGFloat kMadeShareTop = 100;
constexpr CGFloat kMadeShareHeight = 160;

// One radio of a group: its text, its value and an identifier to reach it by.
struct Radio {
    const char* identifier;
    const char* text;
    // The value the radio carries. Every group here gives 0 to its first radio and 1 to its
    // second.
    int64_t value;
};

void caption(const std::shared_ptr<UIView>& parent, CGFloat top, const std::string& text)
{
    label(parent, "", CGRectMake(0, top, kCaptionWidth, kFormRowHeight), text);
}

std::shared_ptr<SURadioGroup> radioGroup(const std::shared_ptr<UIView>& parent, const std::string& name, CGFloat top,
    const std::vector<Radio>& radios)
{
    // The group is 190 wide, room for two 95-wide radios. Each radio is placed 95 to the right of
    // the one before.
    auto group = outlet<SURadioGroup>(parent, name, CGRectMake(kCaptionWidth, top, kRadioWidth * 2, kFormRowHeight));
    CGFloat left = 0;
    for (const auto& radio : radios) {
        auto view = UIView::create<SURadioView>(CGRectMake(left, 0, kRadioWidth, kFormRowHeight));
        view->setAccessibilityIdentifier(radio.identifier);
        view->setText(std::string(radio.text));
        view->setValue(radio.value);
        group->addSubview(view);
        left += kRadioWidth;
    }
    return group;
}

std::shared_ptr<UITextField> numberField(const std::shared_ptr<UIView>& parent, const std::string& name, CGFloat top,
    const std::string& placeholder)
{
    auto field = textField(parent, name, CGRectMake(kCaptionWidth, top, kRadioWidth * 2, kFormRowHeight), placeholder);
    // A number pad, since both fields take whole counts or megabytes.
    field->setKeyboardType(UIKeyboardType::NumberPad);
    return field;
}

// The make form: packet kind, data type, send type, shares, amount, greeting, cost and limit.
void buildForm(DataGiftViewController& screen, const std::shared_ptr<UIView>& form, DataGiftViewController::Outlets& outlets)
{
    // Rows step by 44 (36 high plus an 8 gap). Each caption call moves `top` on before that row's
    // control reads it, so the caption must come first. The rows land at 0, 44, 88, 132, 176, 220
    // (the limit line, with no caption), 264 and 308.
    constexpr CGFloat kStep = kFormRowHeight + kRowGap;
    CGFloat top = 0;
    caption(form, top, "红包类型");
    outlets.radioRPType = radioGroup(form, "radioRPType", top, { { "rbOneShare", "单人红包", 0 }, { "rbShares", "多人红包", 1 } });
    caption(form, top += kStep, "流量类型");
    outlets.radioDataType = radioGroup(form, "radioDataType", top, { { "rbBdll", "本地流量", 0 }, { "rbGnll", "国内流量", 1 } });
    caption(form, top += kStep, "分配方式");
    outlets.radioSendType = radioGroup(form, "radioSendType", top, { { "rbLucky", "拼手气", 0 }, { "rbEven", "平均分", 1 } });
    caption(form, top += kStep, "红包个数");
    outlets.lblRedPaperCount = numberField(form, "lblRedPaperCount", top, "请输入红包个数");
    caption(form, top += kStep, "总流量");
    outlets.lblData = numberField(form, "lblData", top, "请输入流量(MB)");
    // The limit line has no caption and sits under the amount field, at 220.
    outlets.lblLimit = outlet<UILabel>(form, "lblLimit", CGRectMake(kCaptionWidth, top += kStep, kRadioWidth * 2, kFormRowHeight));
    caption(form, top += kStep, "祝福语");
    outlets.btnDetail = connect(button(form, "btnDetail", CGRectMake(kCaptionWidth, top, kRadioWidth * 2, kFormRowHeight), ""), screen,
        &DataGiftViewController::onDescClicked);
    outlets.lblDataResult = outlet<UILabel>(form, "lblDataResult", CGRectMake(0, top += kStep, kWidth - 40, kFormRowHeight));
    // The background block starts at 40 and is 308 + 36 = 344 high, so it reaches the bottom of
    // the result line. It is sent to the back and takes no touches, so the rows over it still get
    // their taps.
    auto info = outlet<UIView>(form, "viewRedPaperInfo", CGRectMake(0, kInfoInterval, kWidth - 40, top + kFormRowHeight));
    info->setUserInteractionEnabled(false);
    form->sendSubviewToBack(info);
    outlets.viewRedPaperInfo = info;
    // The constraint starts with the same 40 as the block's top.
    outlets.rpInterval = NSLayoutConstraint::constraintWithItem(info, NSLayoutAttribute::Top, kInfoInterval);
}

}

void RedPacketScenes::buildGiftView(UIViewController& owner)
{
    auto& screen = dynamic_cast<DataGiftViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    CGRect bounds = view->bounds();
    DataGiftViewController::Outlets outlets;
    auto background = outlet<UIImageView>(view, "imgRpBg", bounds);
    background->setImage(UIImage::imageNamed("img_rp_bg"));
    outlets.imgRpBg = background;
    // The screen opens on the make tab, the first of the three segments.
    outlets.scType = segments(view, "scType", CGRectMake(20, 70, 280, 30), { "发红包", "收到的红包", "发出的红包" }, DataGiftViewController::MakeTab);
    CGRect below = CGRectMake(0, kFormTop, bounds.size.width, bounds.size.height - kFormTop);
    // The table and the form cover the same area below y 110.
    auto table = outlet<UITableView>(view, "tableView", below);
    table->setRowHeight(kPacketRowHeight);
    // The table ends where the screen's area ends, above the tab bar, so its last rows and the
    // load-more footer can be scrolled into reach.
    table->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // Rows are 54 high, and their cell comes from the packet-detail scenes.
    table->registerCellPrototype(PacketLists::kCellIdentifier, GiftInfoScenes::packetCell);
    outlets.tableView = table;
    auto form = outlet<UIView>(view, "viewRedPaper", CGRectMake(20, kFormTop, bounds.size.width - 40, below.size.height));
    outlets.viewRedPaper = form;
    buildForm(screen, form, outlets);
    // The make button's top is the area's height less 60 and one 36-high row. On a 568-high screen
    // the area is 568 − 110 = 458 high, so the top is 458 − 60 − 36 = 362.
    auto make = connect(button(form, "btnMake", CGRectMake(0, below.size.height - kMakeButtonBottom - kFormRowHeight, kWidth - 40, 44),
        "塞钱进红包"), screen, &DataGiftViewController::onSendRedpaperClicked);
    // btnButtom starts with that top, read back from the frame just built.
    outlets.btnButtom = NSLayoutConstraint::constraintWithItem(make, NSLayoutAttribute::Top, make->frame().origin.y);
    screen.setOutlets(std::move(outlets));
    screen.setTitle(kGiftTitle);
    screen.setView(view);
}

void RedPacketScenes::buildMadeView(UIViewController& owner)
{
    auto& screen = dynamic_cast<MadeRedPaperViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    MadeRedPaperViewController::Outlets outlets;
    auto result = outlet<UILabel>(view, "lblRPResult", CGRectMake(20, 70, kWidth - 40, kFormRowHeight));
    result->setTextAlignment(NSTextAlignment::Center);
    outlets.lblRPResult = result;
    // The share panel sits at 100 and is 160 high, holding two 44-high buttons at 20 and 80.
    auto share = outlet<UIView>(view, "viewShare", CGRectMake(20, kMadeShareTop, kWidth - 40, kMadeShareHeight));
    outlets.viewShare = share;
    outlets.intavelOfShow = NSLayoutConstraint::constraintWithItem(share, NSLayoutAttribute::Top, kMadeShareTop);
    connect(button(share, "btnShow", CGRectMake(0, 20, kWidth - 40, 44), "分享红包链接"), screen, &MadeRedPaperViewController::onShowClicked);
    connect(button(share, "btnSend", CGRectMake(0, 80, kWidth - 40, 44), "发给好友"), screen, &MadeRedPaperViewController::onSendClicked);
    screen.setOutlets(std::move(outlets));
    screen.setTitle(kMadeTitle);
    screen.setView(view);
}

void RedPacketScenes::buildSentView(UIViewController& owner)
{
    auto& screen = dynamic_cast<SendRedPaperResultViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    SendRedPaperResultViewController::Outlets outlets;
    // This panel is 60 taller than the made screen's (220), to fit a third button at 140.
    auto share = outlet<UIView>(view, "viewShare", CGRectMake(20, kMadeShareTop, kWidth - 40, kMadeShareHeight + 60));
    outlets.viewShare = share;
    outlets.intavelOfShow = NSLayoutConstraint::constraintWithItem(share, NSLayoutAttribute::Top, kMadeShareTop);
    connect(button(share, "btnShow", CGRectMake(0, 20, kWidth - 40, 44), "炫耀一下"), screen, &SendRedPaperResultViewController::onShowClicked);
    connect(button(share, "btnContinue", CGRectMake(0, 80, kWidth - 40, 44), "继续发给好友"), screen,
        &SendRedPaperResultViewController::onContinueClicked);
    connect(button(share, "btnClose", CGRectMake(0, 140, kWidth - 40, 44), "返回红包"), screen, &SendRedPaperResultViewController::onCloseClicked);
    screen.setOutlets(std::move(outlets));
    screen.setTitle(kSentTitle);
    screen.setView(view);
}

void RedPacketScenes::buildSelectedUsersView(UIViewController& owner)
{
    auto& popup = dynamic_cast<SelectedUserViewController&>(owner);
    // A 300 by 320 popup at (10, 80), not a full-screen view.
    auto view = UIView::create(kPopupFrame);
    view->setBackgroundColor(UIColor::whiteColor());
    CGFloat width = kPopupFrame.size.width;
    SelectedUserViewController::Outlets outlets;
    auto selectAll = link(view, "ulSelectAll", CGRectMake(10, 5, 60, kPopupBarHeight - 10), "全选", "全选");
    selectAll->sizeToFit();
    outlets.ulSelectAll = selectAll;
    auto table = outlet<UITableView>(view, "tableView",
        CGRectMake(0, kPopupBarHeight, width, kPopupFrame.size.height - 2 * kPopupBarHeight));
    table->registerCellPrototype(SelectedUserViewController::kCellIdentifier, [] {
        using Popup = SelectedUserViewController;
        // Cell columns: the picture at 10, the name from 54 to 164 and the phone from 164 to 284.
        return prototypeCell(Popup::kCellIdentifier, { { Popup::kPictureTag, UIView::create<UIImageView>(CGRectMake(10, 5, 34, 34)) },
            { Popup::kNameTag, UIView::create<UILabel>(CGRectMake(54, 0, 110, 44)) }, { Popup::kPhoneTag, rowText(CGRectMake(164, 0, 120, 44)) } });
    });
    outlets.tableView = table;
    CGFloat bottom = kPopupFrame.size.height - kPopupBarHeight;
    // The bottom bar starts at 280, and its two buttons split the 300 width into halves of 150.
    connect(button(view, "btnClose", CGRectMake(0, bottom, width / 2, kPopupBarHeight), "取消"), popup, &SelectedUserViewController::onCloseClicked);
    connect(button(view, "btnSure", CGRectMake(width / 2, bottom, width / 2, kPopupBarHeight), "确定"), popup,
        &SelectedUserViewController::onSureClicked);
    popup.setOutlets(std::move(outlets));
    popup.setView(view);
}

}
