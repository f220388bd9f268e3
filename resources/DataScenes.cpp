/*
 * Builds the views of the three Main storyboard screens that move data out of the bank: drawing
 * data, giving data and the result of a gift. Each builder casts the owner to its controller and
 * makes a white view the size of the main screen. It then adds the labels, fields and buttons with
 * the helpers of ControllerScene.h, wiring each button to the controller's action as it is made.
 * It fills the controller's outlets along the way and hands them over before the view.
 */
#include "resources/DataScenes.h"

#include "bank/DrawDataViewController.h"
#include "bank/SendResultViewController.h"
#include "bank/SendToViewController.h"
#include "platform/uikit/UIScreen.h"
#include "resources/ControllerScene.h"

namespace kovaline {
namespace {

constexpr const char* kDrawTitle = "取流量";
constexpr const char* kSendToTitle = "送流量";
// The shareable block of the result screen. Its children are placed inside it, so the title at y
// 12 shows at 76 on the screen. The show-off button at 400 is added to the outer view and sits
// below the block's bottom at 64 + 320 = 384.
constexpr CGRect kSendToShareFrame { { 0, 64 }, { 320, 320 } };

// Both forms use the same identifier and placeholder for the amount. Only the keyboard differs: a
// decimal pad for drawing and a number pad for giving.
std::shared_ptr<UITextField> amountField(const std::shared_ptr<UIView>& parent, const CGRect& frame, UIKeyboardType keyboard)
{
    auto field = textField(parent, "tfDataSize", frame, "请输入流量(MB)");
    field->setKeyboardType(keyboard);
    return field;
}

}

void DataScenes::buildDrawView(UIViewController& owner)
{
    // Throws std::bad_cast if the scene's controller is not a DrawDataViewController.
    auto& screen = dynamic_cast<DrawDataViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    DrawDataViewController::Outlets outlets;
    // Captions get an empty name, so they are no outlet and nothing looks them up.
    label(view, "", CGRectMake(20, 80, 90, 36), "流量类型");
    outlets.btnType = connect(button(view, "btnType", CGRectMake(110, 80, 190, 36), ""), screen, &DrawDataViewController::onDataTypeClicked);
    label(view, "", CGRectMake(20, 124, 90, 36), "银行余额");
    outlets.lblTotalData = outlet<UILabel>(view, "lblTotalData", CGRectMake(110, 124, 190, 36));
    outlets.tfDataSize = amountField(view, CGRectMake(20, 168, 190, 36), UIKeyboardType::DecimalPad);
    // Connected to its action but not kept in the outlets.
    connect(button(view, "btnAllData", CGRectMake(220, 168, 80, 36), "全部取出"), screen, &DrawDataViewController::onAllDataClicked);
    connect(button(view, "btnSubmit", CGRectMake(20, 224, 280, 44), "确定取出"), screen, &DrawDataViewController::onSubmitClicked);
    screen.setOutlets(outlets);
    screen.setTitle(kDrawTitle);
    screen.setView(view);
}

void DataScenes::buildSendToView(UIViewController& owner)
{
    auto& screen = dynamic_cast<SendToViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    SendToViewController::Outlets outlets;
    // The two pictures sit 40 points in from each side of a 320-wide layout (40 and 220 + 60 =
    // 280), so they are symmetric about x 160.
    outlets.imgFrom = outlet<UIImageView>(view, "imgFrom", CGRectMake(40, 76, 60, 60));
    outlets.imgTo = outlet<UIImageView>(view, "imgTo", CGRectMake(220, 76, 60, 60));
    outlets.rtSendTo = outlet<SURichTextView>(view, "rtSendTo", CGRectMake(20, 144, 280, 36));
    label(view, "", CGRectMake(20, 188, 90, 36), "流量类型");
    outlets.btnDataType = connect(button(view, "btnDataType", CGRectMake(110, 188, 190, 36), ""), screen, &SendToViewController::onChangeDataTypeClicked);
    outlets.tfDataSize = amountField(view, CGRectMake(20, 232, 280, 36), UIKeyboardType::NumberPad);
    outlets.lblDataLimit = outlet<UILabel>(view, "lblDataLimit", CGRectMake(20, 272, 280, 24));
    label(view, "", CGRectMake(20, 300, 90, 36), "留言");
    outlets.btnDesc = connect(button(view, "btnDesc", CGRectMake(110, 300, 190, 36), ""), screen, &SendToViewController::onDescClicked);
    connect(button(view, "btnSend", CGRectMake(20, 356, 280, 44), "确定赠送"), screen, &SendToViewController::onSendClicked);
    screen.setOutlets(outlets);
    screen.setTitle(kSendToTitle);
    screen.setView(view);
}

void DataScenes::buildSendResultView(UIViewController& owner)
{
    auto& screen = dynamic_cast<SendResultViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    SendResultViewController::Outlets outlets;
    auto share = outlet<UIView>(view, "shareView", kSendToShareFrame);
    share->setBackgroundColor(UIColor::whiteColor());
    auto sent = label(share, "lblSendTitle", CGRectMake(20, 12, 280, 24), "赠送成功");
    sent->setTextAlignment(NSTextAlignment::Center);
    outlets.lblSendTitle = sent;
    outlets.imgFrom = outlet<UIImageView>(share, "imgFrom", CGRectMake(40, 48, 60, 60));
    outlets.imgTo = outlet<UIImageView>(share, "imgTo", CGRectMake(220, 48, 60, 60));
    outlets.rtSendTo = outlet<SURichTextView>(share, "rtSendTo", CGRectMake(20, 120, 280, 36));
    outlets.rfDesc = outlet<SURichTextView>(share, "rfDesc", CGRectMake(20, 164, 280, 36));
    auto desc = outlet<UILabel>(share, "lblDesc", CGRectMake(20, 208, 280, 60));
    desc->setNumberOfLines(0);
    desc->setTextAlignment(NSTextAlignment::Center);
    outlets.lblDesc = desc;
    outlets.shareView = share;
    connect(button(view, "btnShow", CGRectMake(20, 400, 280, 44), "炫耀一下"), screen, &SendResultViewController::onShowClicked);
    screen.setOutlets(outlets);
    // Unlike the other two builders, this one sets no title.
    screen.setView(view);
}

}
