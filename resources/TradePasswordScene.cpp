/*
 * Builds the trade-password popup in code. It has a title, a row of display-only digit faces
 * covered by one clear secure field, a hidden error label, and two panels whose buttons are wired
 * to the popup's actions. The popup view is kWidth by kSetHeight. The helpers add to it in order
 * and fill one Outlets struct, which goes to the controller before its view.
 */
#include "resources/TradePasswordScene.h"

#include "account/PasswordViewController.h"
#include "resources/ControllerScene.h"

#include <fmt/format.h>

namespace kovaline {
namespace {

constexpr const char* kForgetText = "忘记交易密码?";
constexpr const char* kSureTitle = "确定";
constexpr const char* kCancelTitle = "取消";
constexpr CGFloat kFaceSize = 40;
constexpr CGFloat kFaceGap = 5;
constexpr CGFloat kFacesTop = 40;
constexpr CGFloat kFacesLeft = 18;
constexpr CGFloat kErrorFontSize = 12;

using Popup = PasswordViewController;

// The six faces with the one real field laid over them: a tap on the faces reaches the field.
void addFaces(Popup::Outlets& outlets, const std::shared_ptr<UIView>& view)
{
    for (size_t index = 0; index < Popup::kPasswordLength; ++index) {
        // Faces step by size plus gap: with 40 and 5, face 1 starts at x 18, face 2 at 63 and face
        // 3 at 108. Outlet names count from tfPwd1, while the array index counts from 0.
        CGRect frame = CGRectMake(kFacesLeft + index * (kFaceSize + kFaceGap), kFacesTop, kFaceSize, kFaceSize);
        auto face = outlet<UITextField>(view, fmt::format("tfPwd{}", index + 1), frame);
        face->setTextAlignment(NSTextAlignment::Center);
        // The faces take no touches and only show what the popup puts into them.
        face->setUserInteractionEnabled(false);
        face->layer()->setBorderWidth(1);
        outlets.tfPwd.at(index) = face;
    }
    // The real field spans from the first face's left edge to the last face's right edge, which is
    // n faces plus n-1 gaps. For six faces that is 6*40 + 5*5 = 265.
    CGFloat width = Popup::kPasswordLength * kFaceSize + (Popup::kPasswordLength - 1) * kFaceGap;
    auto real = outlet<UITextField>(view, "tfRealPwd", CGRectMake(kFacesLeft, kFacesTop, width, kFaceSize));
    real->setKeyboardType(UIKeyboardType::NumberPad);
    real->setSecureTextEntry(true);
    // Secure entry and clear text keep the typed digits from showing over the faces.
    real->setTextColor(UIColor::clearColor());
    outlets.tfRealPwd = real;
}

void addInputPanel(Popup& popup, Popup::Outlets& outlets, const std::shared_ptr<UIView>& view)
{
    // The entry panel sits under the faces at y 128 and is 52 tall, with the forget link above its
    // cancel and confirm buttons.
    auto panel = outlet<UIView>(view, "viewInput", CGRectMake(0, 128, Popup::kWidth, 52));
    outlets.ulvForgetPwd = link(panel, "ulvForgetPwd", CGRectMake(180, 0, 110, 16), kForgetText, kForgetText);
    connect(button(panel, "btnCancel", CGRectMake(10, 20, 135, 30), kCancelTitle), popup, &Popup::onCancelClicked);
    connect(button(panel, "btnSure", CGRectMake(155, 20, 135, 30), kSureTitle), popup, &Popup::onSureClicked);
    outlets.viewInput = panel;
}

void addSetPanel(Popup& popup, Popup::Outlets& outlets, const std::shared_ptr<UIView>& view)
{
    // The set panel starts at y 84, the same top as the error label. It holds the SMS-code row at
    // y 4 and its cancel and set buttons at y 84.
    auto panel = outlet<UIView>(view, "viewSet", CGRectMake(0, 84, Popup::kWidth, 126));
    auto code = textField(panel, "tfVCode", CGRectMake(10, 4, 170, 34), "短信验证码");
    code->setKeyboardType(UIKeyboardType::NumberPad);
    outlets.tfVCode = code;
    outlets.btnVCode = connect(button(panel, "btnVCode", CGRectMake(190, 4, 100, 34), "获取验证码"), popup, &Popup::onVCodeClicked);
    connect(button(panel, "btnSetCancel", CGRectMake(10, 84, 135, 34), kCancelTitle), popup, &Popup::onSetCanceled);
    connect(button(panel, "btnSet", CGRectMake(155, 84, 135, 34), kSureTitle), popup, &Popup::onSetClicked);
    outlets.viewSet = panel;
}

}

void TradePasswordScene::buildPasswordView(UIViewController& owner)
{
    auto& popup = dynamic_cast<Popup&>(owner);
    // The popup is sized by the controller's own constants rather than the screen's bounds.
    auto view = UIView::create(CGRectMake(0, 0, Popup::kWidth, Popup::kSetHeight));
    view->setBackgroundColor(UIColor::whiteColor());
    Popup::Outlets outlets;
    auto title = outlet<UILabel>(view, "lblTitle", CGRectMake(0, 10, Popup::kWidth, 24));
    title->setTextAlignment(NSTextAlignment::Center);
    outlets.lblTitle = title;
    addFaces(outlets, view);
    auto error = outlet<UILabel>(view, "lblError", CGRectMake(10, 84, Popup::kWidth - 20, 44));
    error->setFont(UIFont::systemFontOfSize(kErrorFontSize));
    error->setTextColor(UIColor::redColor());
    // Zero lines lets a long error wrap within the 44-point label, and the label starts hidden.
    error->setNumberOfLines(0);
    error->setHidden(true);
    outlets.lblError = error;
    addInputPanel(popup, outlets, view);
    addSetPanel(popup, outlets, view);
    popup.setOutlets(std::move(outlets));
    popup.setView(view);
}

}
