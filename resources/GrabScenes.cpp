#include "resources/GrabScenes.h"

#include "platform/uikit/UIScreen.h"
#include "redpacket/GetRedPaperViewController.h"
#include "resources/ControllerScene.h"

namespace kovaline {
namespace {

// A card in the middle of the full-screen popup; the three groups share its upper part.
constexpr CGRect kCardFrame { { 20, 90 }, { 280, 300 } };
constexpr CGRect kGroupFrame { { 0, 40 }, { 280, 260 } };
constexpr CGRect kCloseFrame { { 240, 0 }, { 40, 40 } };
constexpr CGRect kInfoFrame { { 20, 40 }, { 240, 40 } };
constexpr CGRect kLinkFrame { { 20, 120 }, { 240, 30 } };
constexpr CGRect kHeaderFrame { { 110, 10 }, { 60, 60 } };
constexpr CGRect kNameFrame { { 20, 80 }, { 240, 30 } };
constexpr CGRect kOpenFrame { { 100, 140 }, { 80, 80 } };
constexpr CGRect kOverFrame { { 40, 150 }, { 200, 40 } };
constexpr const char* kCloseTitle = "关闭";
constexpr const char* kOpenTitle = "開";
constexpr const char* kOverTitle = "手慢了，红包派完了";
constexpr const char* kPacketsLinkText = "点击查看红包";
constexpr const char* kPacketsLinkWords = "查看红包";
constexpr const char* kFlowLinkText = "点击查看流量";
constexpr const char* kFlowLinkWords = "查看流量";

std::shared_ptr<UIButton> popupButton(const std::shared_ptr<UIView>& parent, const std::string& name, const CGRect& frame,
    const std::string& title, const std::shared_ptr<GetRedPaperViewController>& popup,
    void (GetRedPaperViewController::*action)(UIControl&))
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setTitle(title, UIControlStateNormal);
    button->setAccessibilityIdentifier(name);
    if (action)
        button->addTarget(popup, action, UIControlEventTouchUpInside);
    parent->addSubview(button);
    return button;
}

// A link as wide as its text, so that a tap on its middle lands on the underlined words.
std::shared_ptr<SUUnderLineView> fittedLink(const std::shared_ptr<UIView>& parent, const std::string& name, const CGRect& frame,
    const std::string& text, const std::string& words)
{
    auto view = SUUnderLineView::labelWithText(text, words);
    view->setFrame(frame);
    view->sizeToFit();
    view->setAccessibilityIdentifier(name);
    parent->addSubview(view);
    return view;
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
    auto popup = std::static_pointer_cast<GetRedPaperViewController>(owner.shared_from_this());
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::clearColor());
    auto card = UIView::create(kCardFrame);
    card->setBackgroundColor(UIColor::colorWithRed(0.95, 0.24, 0.26, 1));
    view->addSubview(card);
    popupButton(card, "btnClose", kCloseFrame, kCloseTitle, popup, &GetRedPaperViewController::onCloseClicked);

    GetRedPaperViewController::Outlets outlets;
    auto packets = outlet<UIView>(card, "viewRP", kGroupFrame);
    outlets.viewRP = packets;
    outlets.lblRpInfo = centredLabel(packets, "lblRpInfo", kInfoFrame);
    outlets.ulClickRp = fittedLink(packets, "ulClickRp", kLinkFrame, kPacketsLinkText, kPacketsLinkWords);

    auto one = outlet<UIView>(card, "viewRPDetail", kGroupFrame);
    one->setHidden(true);
    outlets.viewRPDetail = one;
    outlets.imgHeader = outlet<UIImageView>(one, "imgHeader", kHeaderFrame);
    outlets.lblName = centredLabel(one, "lblName", kNameFrame);
    outlets.btnOpen = popupButton(one, "btnOpen", kOpenFrame, kOpenTitle, popup, &GetRedPaperViewController::onOpenClicked);
    outlets.viewOver = popupButton(one, "viewOver", kOverFrame, kOverTitle, popup, nullptr);

    auto flow = outlet<UIView>(card, "viewFlow", kGroupFrame);
    flow->setHidden(true);
    outlets.viewFlow = flow;
    outlets.rtRecInfo = outlet<SURichTextView>(flow, "rtRecInfo", kInfoFrame);
    outlets.ulOpen = fittedLink(flow, "ulOpen", kLinkFrame, kFlowLinkText, kFlowLinkWords);

    popup->setOutlets(std::move(outlets));
    popup->setView(view);
}

UINib::Objects GrabScenes::buildAnimationView(const std::shared_ptr<NSObject>& owner)
{
    auto view = UIView::decode<UIView>(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::clearColor());
    if (auto controller = std::dynamic_pointer_cast<UIViewController>(owner))
        controller->setView(view);
    return { view };
}

}
