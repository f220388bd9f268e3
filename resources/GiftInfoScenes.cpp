#include "resources/GiftInfoScenes.h"

#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIScreen.h"
#include "redpacket/PacketLists.h"
#include "redpacket/RecGiftInfoViewController.h"
#include "redpacket/SendGiftInfoViewController.h"
#include "resources/ControllerScene.h"

namespace kovaline {
namespace {

constexpr CGFloat kHeaderTop = 64;
constexpr CGFloat kRowHeight = 56;
constexpr CGFloat kThanksHeight = 44;

// The picture, phone and luckiest mark that both grab cells show.
std::shared_ptr<UITableViewCell> grabCell(const char* identifier, long pictureTag, long phoneTag, long markTag)
{
    auto cell = UITableViewCell::create(UITableViewCellStyle::Default, identifier);
    tagged(cell, pictureTag, UIView::create<UIImageView>(CGRectMake(10, 8, 40, 40)));
    tagged(cell, phoneTag, UIView::create<UILabel>(CGRectMake(58, 6, 140, 20)));
    auto mark = tagged(cell, markTag, UIView::create<UIImageView>(CGRectMake(200, 6, 20, 20)));
    mark->setImage(UIImage::imageNamed(GiftInfoScenes::kLuckiestImage));
    return cell;
}

std::shared_ptr<UITableViewCell> receivedCell()
{
    using Screen = RecGiftInfoViewController;
    auto cell = grabCell(Screen::kCellIdentifier, Screen::kPictureTag, Screen::kPhoneTag, Screen::kLuckiestTag);
    tagged(cell, Screen::kAmountTag, UIView::create<UILabel>(CGRectMake(228, 6, 80, 20)));
    tagged(cell, Screen::kThanksTag, UIView::create<UILabel>(CGRectMake(58, 30, 250, 20)));
    return cell;
}

std::shared_ptr<UITableViewCell> sentCell()
{
    using Screen = SendGiftInfoViewController;
    auto cell = grabCell(Screen::kCellIdentifier, Screen::kPictureTag, Screen::kPhoneTag, Screen::kLuckiestTag);
    tagged(cell, Screen::kAmountTag, UIView::create<SURichTextView>(CGRectMake(228, 6, 80, 20)));
    tagged(cell, Screen::kTimeTag, UIView::create<UILabel>(CGRectMake(58, 30, 130, 20)));
    tagged(cell, Screen::kThanksTag, UIView::create<UILabel>(CGRectMake(188, 30, 120, 20)));
    return cell;
}

std::shared_ptr<UITableView> grabTable(const std::shared_ptr<UIView>& view, CGFloat top, const std::string& identifier,
    UITableView::CellPrototype prototype)
{
    CGRect bounds = view->bounds();
    auto table = outlet<UITableView>(view, "tableView", CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
    table->setRowHeight(kRowHeight);
    table->registerCellPrototype(identifier, std::move(prototype));
    return table;
}

}

std::shared_ptr<UITableViewCell> GiftInfoScenes::packetCell()
{
    return prototypeCell(PacketLists::kCellIdentifier, { { PacketLists::kNameTag, UIView::create<UILabel>(CGRectMake(15, 4, 180, 20)) },
        { PacketLists::kAmountTag, UIView::create<UILabel>(CGRectMake(195, 4, 110, 20)) },
        { PacketLists::kTimeTag, UIView::create<UILabel>(CGRectMake(15, 28, 150, 18)) },
        { PacketLists::kStatusTag, UIView::create<UILabel>(CGRectMake(165, 28, 70, 18)) },
        { PacketLists::kSendMoreTag, button(nullptr, "", CGRectMake(240, 24, 70, 26), "再发给好友") } });
}

void GiftInfoScenes::buildReceivedView(UIViewController& owner)
{
    auto& screen = dynamic_cast<RecGiftInfoViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    RecGiftInfoViewController::Outlets outlets;
    outlets.imgUser = outlet<UIImageView>(view, "imgUser", CGRectMake(130, kHeaderTop + 8, 60, 60));
    outlets.lblName = outlet<UILabel>(view, "lblName", CGRectMake(20, kHeaderTop + 72, 280, 20));
    outlets.lblDesc = outlet<UILabel>(view, "lblDesc", CGRectMake(20, kHeaderTop + 96, 280, 20));
    outlets.rtRecData = outlet<SURichTextView>(view, "rtRecData", CGRectMake(20, kHeaderTop + 120, 280, 30));
    auto status = outlet<UILabel>(view, "lblRPStatus", CGRectMake(20, kHeaderTop + 154, 280, 20));
    status->setText(kStatusText);
    outlets.lblRPStatus = status;
    outlets.lblStatus = outlet<UILabel>(view, "lblStatus", CGRectMake(20, kHeaderTop + 178, 140, 20));
    outlets.lblGiftStatus = outlet<UILabel>(view, "lblGiftStatus", CGRectMake(20, kHeaderTop + 202, 280, 20));
    auto thanks = outlet<UIView>(view, "viewThanks", CGRectMake(0, kHeaderTop + 226, 320, kThanksHeight));
    thanks->setClipsToBounds(true);
    outlets.heightOfThanks = NSLayoutConstraint::constraintWithItem(thanks, NSLayoutAttribute::Height, kThanksHeight);
    outlets.btnThankContent = connect(button(thanks, "btnThankContent", CGRectMake(10, 4, 200, 36), ""), screen,
        &RecGiftInfoViewController::onThanksContentClicked);
    connect(button(thanks, "btnThank", CGRectMake(220, 4, 90, 36), "发送感谢"), screen, &RecGiftInfoViewController::onThankClicked);
    outlets.tableView = grabTable(view, kHeaderTop + 226 + kThanksHeight, RecGiftInfoViewController::kCellIdentifier, receivedCell);
    screen.setOutlets(outlets);
    screen.setTitle(kReceivedTitle);
    screen.setView(view);
}

void GiftInfoScenes::buildSentView(UIViewController& owner)
{
    auto& screen = dynamic_cast<SendGiftInfoViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    SendGiftInfoViewController::Outlets outlets;
    outlets.imgUser = outlet<UIImageView>(view, "imgUser", CGRectMake(20, kHeaderTop + 8, 60, 60));
    outlets.lblName = outlet<UILabel>(view, "lblName", CGRectMake(90, kHeaderTop + 8, 150, 20));
    outlets.lblTime = outlet<UILabel>(view, "lblTime", CGRectMake(90, kHeaderTop + 30, 150, 20));
    outlets.lblDesc = outlet<UILabel>(view, "lblDesc", CGRectMake(90, kHeaderTop + 52, 210, 20));
    auto stamp = outlet<UIImageView>(view, "imgStatus", CGRectMake(240, kHeaderTop + 8, 70, 50));
    stamp->setImage(UIImage::imageNamed(kStampImage));
    outlets.imgStatus = stamp;
    outlets.rtGiftStatus = outlet<SURichTextView>(view, "rtGiftStatus", CGRectMake(20, kHeaderTop + 80, 280, 24));
    outlets.tableView = grabTable(view, kHeaderTop + 112, SendGiftInfoViewController::kCellIdentifier, sentCell);
    screen.setOutlets(outlets);
    screen.setTitle(kSentTitle);
    screen.setView(view);
}

}
