#include "resources/DataScenes.h"

#include "bank/DrawDataViewController.h"
#include "platform/uikit/UIScreen.h"
#include "resources/ControllerScene.h"

namespace kovaline {
namespace {

constexpr const char* kDrawTitle = "取流量";

void caption(const std::shared_ptr<UIView>& parent, const CGRect& frame, const std::string& text)
{
    auto label = UIView::create<UILabel>(frame);
    label->setText(text);
    parent->addSubview(label);
}

template <class Screen>
std::shared_ptr<UIButton> actionButton(const std::shared_ptr<UIView>& parent, const std::string& name, const CGRect& frame,
    const std::string& title, Screen& screen, void (Screen::*action)(UIControl&))
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setTitle(title, UIControlStateNormal);
    button->setAccessibilityIdentifier(name);
    button->addTarget(std::static_pointer_cast<Screen>(screen.shared_from_this()), action, UIControlEventTouchUpInside);
    parent->addSubview(button);
    return button;
}

std::shared_ptr<UITextField> amountField(const std::shared_ptr<UIView>& parent, const CGRect& frame, UIKeyboardType keyboard)
{
    auto field = outlet<UITextField>(parent, "tfDataSize", frame);
    field->setPlaceholder("请输入流量(MB)");
    field->setKeyboardType(keyboard);
    return field;
}

}

void DataScenes::buildDrawView(UIViewController& owner)
{
    auto& screen = dynamic_cast<DrawDataViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    DrawDataViewController::Outlets outlets;
    caption(view, CGRectMake(20, 80, 90, 36), "流量类型");
    outlets.btnType = actionButton(view, "btnType", CGRectMake(110, 80, 190, 36), "", screen, &DrawDataViewController::onDataTypeClicked);
    caption(view, CGRectMake(20, 124, 90, 36), "银行余额");
    outlets.lblTotalData = outlet<UILabel>(view, "lblTotalData", CGRectMake(110, 124, 190, 36));
    outlets.tfDataSize = amountField(view, CGRectMake(20, 168, 190, 36), UIKeyboardType::DecimalPad);
    actionButton(view, "btnAllData", CGRectMake(220, 168, 80, 36), "全部取出", screen, &DrawDataViewController::onAllDataClicked);
    actionButton(view, "btnSubmit", CGRectMake(20, 224, 280, 44), "确定取出", screen, &DrawDataViewController::onSubmitClicked);
    screen.setOutlets(outlets);
    screen.setTitle(kDrawTitle);
    screen.setView(view);
}

}
