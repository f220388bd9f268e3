/*
 * Builds, in code, the grab popup's view and the bare view behind the two packet animations.
 * buildGrabPopupView puts a red card over a clear full-screen view and fills the popup's outlets
 * from three groups that share one frame. It wires the close and open buttons to the popup, then
 * hands over the outlets before the view. buildAnimationView makes a clear, screen-sized view and
 * returns it as the nib's objects.
 */
#include "resources/GrabScenes.h"

#include "platform/uikit/UIScreen.h"
#include "redpacket/GetRedPaperViewController.h"
#include "resources/ControllerScene.h"

namespace kovaline {
namespace {

// The three groups share the upper part of the card in the middle of the full-screen popup.
constexpr CGRect kGroupFrame { { 0, 40 }, { 280, 260 } };
// Frames inside a group. The info text at y 40 and the link at y 120 both start 20 in, which
// leaves 240 of the group's 280 width.
constexpr CGRect kInfoFrame { { 20, 40 }, { 240, 40 } };
constexpr CGRect kGrabLinkFrame { { 20, 120 }, { 240, 30 } };

// A link as wide as its text, so that a tap on its middle lands on the underlined words.
std::shared_ptr<SUUnderLineView> fitted(std::shared_ptr<SUUnderLineView> link)
{
    link->sizeToFit();
    return link;
}

std::shared_ptr<UILabel> centredLabel(const std::shared_ptr<UIView>& parent, const std::string& name, const CGRect& frame)
{
    auto label = outlet<UILabel>(parent, name, frame);
    label->setTextAlignment(NSTextAlignment::Center);
    return label;
}

}

void GrabScenes::buildGrabPopupView(UIViewController& owner)
{
    auto& popup = dynamic_cast<GetRedPaperViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::clearColor());
    // The card is 280 wide at x 20, so a 320-wide screen leaves 20 on each side. Its top 40 holds
    // the close button at x 240, and the groups start below that.
    auto card = UIView::create(CGRectMake(20, 90, 280, 300));
    card->setBackgroundColor(UIColor::colorWithRed(0.95, 0.24, 0.26, 1));
    view->addSubview(card);
    connect(button(card, "btnClose", CGRectMake(240, 0, 40, 40), "关闭"), popup, &GetRedPaperViewController::onCloseClicked);

    GetRedPaperViewController::Outlets outlets;
    auto packets = outlet<UIView>(card, "viewRP", kGroupFrame);
    outlets.viewRP = packets;
    outlets.lblRpInfo = centredLabel(packets, "lblRpInfo", kInfoFrame);
    outlets.ulClickRp = fitted(link(packets, "ulClickRp", kGrabLinkFrame, "点击查看红包", "查看红包"));

    // Only viewRP shows at first. This group and viewFlow take the same frame and start hidden.
    auto one = outlet<UIView>(card, "viewRPDetail", kGroupFrame);
    one->setHidden(true);
    outlets.viewRPDetail = one;
    outlets.imgHeader = outlet<UIImageView>(one, "imgHeader", CGRectMake(110, 10, 60, 60));
    outlets.lblName = centredLabel(one, "lblName", CGRectMake(20, 80, 240, 30));
    outlets.btnOpen = connect(button(one, "btnOpen", CGRectMake(100, 140, 80, 80), "開"), popup, &GetRedPaperViewController::onOpenClicked);
    outlets.viewOver = button(one, "viewOver", CGRectMake(40, 150, 200, 40), "手慢了，红包派完了");

    auto flow = outlet<UIView>(card, "viewFlow", kGroupFrame);
    flow->setHidden(true);
    outlets.viewFlow = flow;
    outlets.rtRecInfo = outlet<SURichTextView>(flow, "rtRecInfo", kInfoFrame);
    outlets.ulOpen = fitted(link(flow, "ulOpen", kGrabLinkFrame, "点击查看流量", "查看流量"));

    popup.setOutlets(std::move(outlets));
    popup.setView(view);
}

UINib::Objects GrabScenes::buildAnimationView(const std::shared_ptr<NSObject>& owner)
{
    auto view = UIView::decode<UIView>(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::clearColor());
    // An owner that is not a view controller gets no view. The caller then reaches it only through
    // the returned objects.
    if (auto controller = std::dynamic_pointer_cast<UIViewController>(owner))
        controller->setView(view);
    return { view };
}

}
