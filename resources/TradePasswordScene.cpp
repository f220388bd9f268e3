#include "resources/TradePasswordScene.h"

#include "account/PasswordViewController.h"
#include "resources/ControllerScene.h"

#include <fmt/format.h>

namespace kovaline {
namespace {

constexpr const char* kForgetText = "忘记交易密码?";
constexpr const char* kCodePlaceholder = "短信验证码";
constexpr const char* kCodeButtonTitle = "获取验证码";
constexpr const char* kSureTitle = "确定";
constexpr const char* kCancelTitle = "取消";
constexpr CGFloat kFaceSize = 40;
constexpr CGFloat kFaceGap = 5;
constexpr CGFloat kFacesTop = 40;
constexpr CGFloat kFacesLeft = 18;
constexpr CGFloat kErrorFontSize = 12;

using Popup = PasswordViewController;

template <class View>
std::shared_ptr<View> outlet(const std::shared_ptr<UIView>& parent, const CGRect& frame, const std::string& name)
{
    auto view = UIView::decode<View>(frame);
    view->setAccessibilityIdentifier(name);
    parent->addSubview(view);
    return view;
}

std::shared_ptr<UIButton> button(const std::shared_ptr<UIView>& parent, const CGRect& frame, const std::string& name,
    const std::string& title, const std::shared_ptr<Popup>& popup, void (Popup::*action)(UIControl&))
{
    auto control = outlet<UIButton>(parent, frame, name);
    control->setTitle(title, UIControlStateNormal);
    control->addTarget(popup, action, UIControlEventTouchUpInside);
    return control;
}

// The six faces with the one real field laid over them: a tap on the faces reaches the field.
void addFaces(Popup& popup, const std::shared_ptr<UIView>& view)
{
    for (size_t index = 0; index < Popup::kPasswordLength; ++index) {
        CGRect frame = CGRectMake(kFacesLeft + index * (kFaceSize + kFaceGap), kFacesTop, kFaceSize, kFaceSize);
        auto face = outlet<UITextField>(view, frame, fmt::format("tfPwd{}", index + 1));
        face->setTextAlignment(NSTextAlignment::Center);
        face->setUserInteractionEnabled(false);
        face->layer()->setBorderWidth(1);
        popup.setTfPwd(index, face);
    }
    CGFloat width = Popup::kPasswordLength * kFaceSize + (Popup::kPasswordLength - 1) * kFaceGap;
    auto real = outlet<UITextField>(view, CGRectMake(kFacesLeft, kFacesTop, width, kFaceSize), "tfRealPwd");
    real->setKeyboardType(UIKeyboardType::NumberPad);
    real->setSecureTextEntry(true);
    real->setTextColor(UIColor::clearColor());
    popup.setTfRealPwd(real);
}

void addInputPanel(Popup& popup, const std::shared_ptr<Popup>& self, const std::shared_ptr<UIView>& view)
{
    auto panel = outlet<UIView>(view, CGRectMake(0, 128, Popup::kWidth, 52), "viewInput");
    auto link = outlet<SUUnderLineView>(panel, CGRectMake(180, 0, 110, 16), "ulvForgetPwd");
    link->setText(kForgetText);
    link->setUnderLineText(kForgetText);
    button(panel, CGRectMake(10, 20, 135, 30), "btnCancel", kCancelTitle, self, &Popup::onCancelClicked);
    button(panel, CGRectMake(155, 20, 135, 30), "btnSure", kSureTitle, self, &Popup::onSureClicked);
    popup.setViewInput(panel);
    popup.setUlvForgetPwd(link);
}

void addSetPanel(Popup& popup, const std::shared_ptr<Popup>& self, const std::shared_ptr<UIView>& view)
{
    auto panel = outlet<UIView>(view, CGRectMake(0, 84, Popup::kWidth, 126), "viewSet");
    auto code = outlet<UITextField>(panel, CGRectMake(10, 4, 170, 34), "tfVCode");
    code->setPlaceholder(kCodePlaceholder);
    code->setKeyboardType(UIKeyboardType::NumberPad);
    auto codeButton = button(panel, CGRectMake(190, 4, 100, 34), "btnVCode", kCodeButtonTitle, self, &Popup::onVCodeClicked);
    button(panel, CGRectMake(10, 84, 135, 34), "btnSetCancel", kCancelTitle, self, &Popup::onSetCanceled);
    button(panel, CGRectMake(155, 84, 135, 34), "btnSet", kSureTitle, self, &Popup::onSetClicked);
    popup.setViewSet(panel);
    popup.setTfVCode(code);
    popup.setBtnVCode(codeButton);
}

}

void TradePasswordScene::buildPasswordView(UIViewController& owner)
{
    auto& popup = dynamic_cast<Popup&>(owner);
    auto self = popup.sharedAs<Popup>();
    auto view = UIView::decode<UIView>(CGRectMake(0, 0, Popup::kWidth, Popup::kSetHeight));
    view->setBackgroundColor(UIColor::whiteColor());
    auto title = outlet<UILabel>(view, CGRectMake(0, 10, Popup::kWidth, 24), "lblTitle");
    title->setTextAlignment(NSTextAlignment::Center);
    addFaces(popup, view);
    auto error = outlet<UILabel>(view, CGRectMake(10, 84, Popup::kWidth - 20, 44), "lblError");
    error->setFont(UIFont::systemFontOfSize(kErrorFontSize));
    error->setTextColor(UIColor::redColor());
    error->setNumberOfLines(0);
    error->setHidden(true);
    addInputPanel(popup, self, view);
    addSetPanel(popup, self, view);
    popup.setLblTitle(title);
    popup.setLblError(error);
    popup.setView(view);
}

}
