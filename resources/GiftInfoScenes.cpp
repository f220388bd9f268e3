/*
 * Builds the detail screens of a received and a sent red packet, and the prototype cell of the
 * packet lists. Both details go through buildDetail. It makes a white screen-sized view and lets a
 * screen-specific function lay out the header from kHeaderTop down. It then adds a grab table from
 * the header's bottom to the view's bottom and sets the outlets, the title and the view in that
 * order. The rows of both tables share their picture, phone, luckiest mark and amount through
 * grabCell, and differ in the amount's view and their extra labels.
 */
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
constexpr CGFloat kGiftRowHeight = 56;
constexpr CGFloat kThanksHeight = 44;

// Shared by both grab cells, though the received cell shows the amount in a label and the sent
// cell in a rich text.
constexpr CGRect kAmountFrame { { 228, 6 }, { 80, 20 } };

// The picture, phone, luckiest mark and amount that both grab cells show, under the screen's
// cell identifier and tags.
template <class Screen>
std::shared_ptr<UITableViewCell> grabCell(std::shared_ptr<UIView> amount)
{
    // The cell is registered under the screen's own identifier, the same one buildDetail passes to
    // grabTable.
    auto cell = UITableViewCell::create(UITableViewCellStyle::Default, Screen::kCellIdentifier);
    tagged(cell, Screen::kPictureTag, UIView::create<UIImageView>(CGRectMake(10, 8, 40, 40)));
    tagged(cell, Screen::kPhoneTag, UIView::create<UILabel>(CGRectMake(58, 6, 140, 20)));
    auto mark = tagged(cell, Screen::kLuckiestTag, UIView::create<UIImageView>(CGRectMake(200, 6, 20, 20)));
    mark->setImage(UIImage::imageNamed(GiftInfoScenes::kLuckiestImage));
    tagged(cell, Screen::kAmountTag, std::move(amount));
    return cell;
}

std::shared_ptr<UITableViewCell> receivedCell()
{
    using Screen = RecGiftInfoViewController;
    auto cell = grabCell<Screen>(UIView::create<UILabel>(kAmountFrame));
    // The thanks line spans x 58 to 308. The sent cell splits that same line into the time (58 to
    // 188) and the thanks (188 to 308).
    tagged(cell, Screen::kThanksTag, UIView::create<UILabel>(CGRectMake(58, 30, 250, 20)));
    return cell;
}

std::shared_ptr<UITableViewCell> sentCell()
{
    using Screen = SendGiftInfoViewController;
    auto cell = grabCell<Screen>(UIView::create<SURichTextView>(kAmountFrame));
    tagged(cell, Screen::kTimeTag, UIView::create<UILabel>(CGRectMake(58, 30, 130, 20)));
    tagged(cell, Screen::kThanksTag, UIView::create<UILabel>(CGRectMake(188, 30, 120, 20)));
    return cell;
}

std::shared_ptr<UITableView> grabTable(const std::shared_ptr<UIView>& view, CGFloat top, const std::string& identifier,
    UITableView::CellPrototype prototype)
{
    CGRect bounds = view->bounds();
    // The table's height is what is left below top: for the received detail, a top of 334 on a
    // 568-point screen leaves 234.
    auto table = outlet<UITableView>(view, "tableView", CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
    table->setRowHeight(kGiftRowHeight);
    table->registerCellPrototype(identifier, std::move(prototype));
    return table;
}

// The sender's picture, name and greeting that both details show, at their frames.
template <class Outlets>
void addSender(Outlets& outlets, const std::shared_ptr<UIView>& view, const CGRect& picture, const CGRect& name, const CGRect& greeting)
{
    // The template needs only that Outlets has imgUser, lblName and lblDesc, and both detail
    // screens' outlets use these names.
    outlets.imgUser = outlet<UIImageView>(view, "imgUser", picture);
    outlets.lblName = outlet<UILabel>(view, "lblName", name);
    outlets.lblDesc = outlet<UILabel>(view, "lblDesc", greeting);
}

// A packet detail: a white view the size of the screen with the header `addHeader` lays out,
// the grab table of the screen's cells from `tableTop` down, and the title.
template <class Screen>
void buildDetail(UIViewController& owner, const char* title, CGFloat tableTop, UITableView::CellPrototype cell,
    void (*addHeader)(Screen&, typename Screen::Outlets&, const std::shared_ptr<UIView>&))
{
    // Throws std::bad_cast when the owner is not of class Screen.
    auto& screen = dynamic_cast<Screen&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    typename Screen::Outlets outlets;
    addHeader(screen, outlets, view);
    outlets.tableView = grabTable(view, tableTop, Screen::kCellIdentifier, std::move(cell));
    screen.setOutlets(outlets);
    screen.setTitle(title);
    screen.setView(view);
}

// The received packet's header: the sender, what the user got, the packet's state and the
// thank-you area.
void addReceivedHeader(RecGiftInfoViewController& screen, RecGiftInfoViewController::Outlets& outlets, const std::shared_ptr<UIView>& view)
{
    // The picture is centred: x 130 plus half its width of 60 is 160, the middle of a 320-wide
    // layout.
    addSender(outlets, view, CGRectMake(130, kHeaderTop + 8, 60, 60), CGRectMake(20, kHeaderTop + 72, 280, 20),
        CGRectMake(20, kHeaderTop + 96, 280, 20));
    outlets.rtRecData = outlet<SURichTextView>(view, "rtRecData", CGRectMake(20, kHeaderTop + 120, 280, 30));
    auto status = outlet<UILabel>(view, "lblRPStatus", CGRectMake(20, kHeaderTop + 154, 280, 20));
    status->setText(GiftInfoScenes::kStatusText);
    outlets.lblRPStatus = status;
    outlets.lblStatus = outlet<UILabel>(view, "lblStatus", CGRectMake(20, kHeaderTop + 178, 140, 20));
    outlets.lblGiftStatus = outlet<UILabel>(view, "lblGiftStatus", CGRectMake(20, kHeaderTop + 202, 280, 20));
    // The thanks area runs from 290 to 334 on screen, exactly where the received table starts. It
    // clips whatever falls outside its own height.
    auto thanks = outlet<UIView>(view, "viewThanks", CGRectMake(0, kHeaderTop + 226, 320, kThanksHeight));
    thanks->setClipsToBounds(true);
    // Starts at the same 44 points as the frame's height.
    outlets.heightOfThanks = NSLayoutConstraint::constraintWithItem(thanks, NSLayoutAttribute::Height, kThanksHeight);
    outlets.btnThankContent = connect(button(thanks, "btnThankContent", CGRectMake(10, 4, 200, 36), ""), screen,
        &RecGiftInfoViewController::onThanksContentClicked);
    connect(button(thanks, "btnThank", CGRectMake(220, 4, 90, 36), "发送感谢"), screen, &RecGiftInfoViewController::onThankClicked);
}

// The sent packet's header: the sender with the sending time, the all-taken stamp and the
// counts of the grabs.
void addSentHeader(SendGiftInfoViewController&, SendGiftInfoViewController::Outlets& outlets, const std::shared_ptr<UIView>& view)
{
    addSender(outlets, view, CGRectMake(20, kHeaderTop + 8, 60, 60), CGRectMake(90, kHeaderTop + 8, 150, 20),
        CGRectMake(90, kHeaderTop + 52, 210, 20));
    // The name, time and greeting stack beside the picture at header offsets 8, 30 and 52.
    outlets.lblTime = outlet<UILabel>(view, "lblTime", CGRectMake(90, kHeaderTop + 30, 150, 20));
    auto stamp = outlet<UIImageView>(view, "imgStatus", CGRectMake(240, kHeaderTop + 8, 70, 50));
    stamp->setImage(UIImage::imageNamed(GiftInfoScenes::kStampImage));
    outlets.imgStatus = stamp;
    // Ends at offset 80 + 24 = 104, and the table starts at 112, leaving 8 points between them.
    outlets.rtGiftStatus = outlet<SURichTextView>(view, "rtGiftStatus", CGRectMake(20, kHeaderTop + 80, 280, 24));
}

}

// The name and amount share the first line, with the time, status and a send-more button on the
// second. The button is made with no parent, so named adds it nowhere, and prototypeCell puts it
// into the cell's content with its tag.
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
    // The table top is 64 + 226 + 44 = 334, the bottom of the thanks area.
    buildDetail<RecGiftInfoViewController>(owner, kReceivedTitle, kHeaderTop + 226 + kThanksHeight, receivedCell, addReceivedHeader);
}

void GiftInfoScenes::buildSentView(UIViewController& owner)
{
    // The table top is 64 + 112 = 176, just under the grab-status text.
    buildDetail<SendGiftInfoViewController>(owner, kSentTitle, kHeaderTop + 112, sentCell, addSentHeader);
}

}
