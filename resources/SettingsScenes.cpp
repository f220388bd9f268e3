#include "resources/SettingsScenes.h"

#include "account/ChangeNickNameViewController.h"
#include "account/UserSettingViewController.h"
#include "account/VerifyPwdViewController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITabBar.h"
#include "resources/ControllerScene.h"

namespace kovaline {
namespace {

using Settings = UserSettingViewController;

constexpr const char* kNickNameTitle = "修改昵称";
constexpr const char* kVerifyTypeTitle = "验证方式";
constexpr const char* kNickNamePlaceholder = "请输入昵称";
constexpr const char* kSureTitle = "确定";
constexpr CGRect kDetailFrame { { 150, 7 }, { 150, 30 } };
constexpr CGRect kAvatarFrame { { 256, 2 }, { 40, 40 } };
constexpr CGRect kSwitchFrame { { 255, 6 }, { 51, 31 } };

// A storyboard cell with its title and, when given, the outlet view on its right and its segue.
std::shared_ptr<UITableViewCell> cell(const std::string& identifier, const std::string& title,
    const std::shared_ptr<UIView>& accessory = nullptr, std::optional<std::string> segue = std::nullopt)
{
    auto row = UIView::decode<UITableViewCell>(CGRectMake(0, 0, 320, UITableViewCell::kDefaultHeight));
    row->setAccessibilityIdentifier(identifier);
    row->textLabel()->setFrame(CGRectMake(15, 7, 130, 30));
    row->textLabel()->setText(title);
    if (accessory)
        row->contentView()->addSubview(accessory);
    if (segue)
        row->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    row->setSelectionSegue(std::move(segue));
    return row;
}

template <class View>
std::shared_ptr<View> outlet(const CGRect& frame, const std::string& name)
{
    auto view = UIView::decode<View>(frame);
    view->setAccessibilityIdentifier(name);
    return view;
}

std::shared_ptr<UISwitch> switchOutlet(const std::shared_ptr<Settings>& settings, const std::string& name,
    void (Settings::*action)(UIControl&))
{
    auto toggle = outlet<UISwitch>(kSwitchFrame, name);
    toggle->addTarget(settings, action, UIControlEventValueChanged);
    return toggle;
}

}

void SettingsScenes::buildSettingsView(UIViewController& owner)
{
    auto& settings = dynamic_cast<Settings&>(owner);
    auto self = settings.sharedAs<Settings>();
    CGRect bounds = UIScreen::mainScreen().bounds();
    auto table = UIView::decode<UITableView>(CGRectMake(0, 0, bounds.size.width, bounds.size.height - UITabBar::kHeight));
    table->setStyle(UITableViewStyle::Grouped);

    auto header = outlet<UIImageView>(kAvatarFrame, "imgHeader");
    auto user = outlet<UILabel>(kDetailFrame, "lblUser");
    auto nickName = outlet<UILabel>(kDetailFrame, "lblNickName");
    auto transfer = switchOutlet(self, "switchAutoDataSave", &Settings::onSaveDataChanged);
    auto gesture = switchOutlet(self, "swGesture", &Settings::onGestureSettingChanged);
    auto setGesture = outlet<UILabel>(CGRectMake(15, 7, 200, 30), "lblSetGesture");
    for (const auto& label : { user, nickName })
        label->setTextAlignment(NSTextAlignment::Right);
    auto setGestureCell = cell("cellSetGesture", "");
    setGestureCell->textLabel()->setHidden(true);
    setGestureCell->contentView()->addSubview(setGesture);

    settings.setStaticSections({
        { cell("cellAvatar", "头像", header), cell("cellPhone", "手机号", user),
            cell("cellNickName", "昵称", nickName, Settings::kNickNameSegue) },
        { cell("cellChangePwd", "修改登录密码", nullptr, Settings::kChangePasswordSegue) },
        { cell("cellVerityType", "短信验证方式", nullptr, Settings::kVerityTypeSegue) },
        { cell("cellAutoDataSave", "流量自动转存", transfer) },
        { cell("cellGesture", "手势密码", gesture), cell("cellChangeGesture", "修改手势密码"), setGestureCell },
        { cell("cellSwitchAccount", "切换账号") },
    });
    settings.setImgHeader(header);
    settings.setLblUser(user);
    settings.setLblNickName(nickName);
    settings.setSwitchAutoDataSave(transfer);
    settings.setSwGesture(gesture);
    settings.setLblSetGesture(setGesture);
    settings.setView(table);
}

void SettingsScenes::buildNickNameView(UIViewController& owner)
{
    auto& screen = dynamic_cast<ChangeNickNameViewController&>(owner);
    auto self = screen.sharedAs<ChangeNickNameViewController>();
    auto view = UIView::decode<UIView>(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    auto field = outlet<UITextField>(CGRectMake(15, 80, 290, 40), "tfNickName");
    field->setPlaceholder(kNickNamePlaceholder);
    view->addSubview(field);
    auto sure = outlet<UIButton>(CGRectMake(15, 140, 290, 40), "btnSure");
    sure->setTitle(kSureTitle, UIControlStateNormal);
    sure->addTarget(self, &ChangeNickNameViewController::onSureClicked, UIControlEventTouchUpInside);
    view->addSubview(sure);
    screen.setTfNickName(field);
    screen.setTitle(kNickNameTitle);
    screen.setView(view);
}

void SettingsScenes::buildVerifyTypeView(UIViewController& owner)
{
    auto& list = dynamic_cast<VerifyPwdViewController&>(owner);
    CGRect bounds = UIScreen::mainScreen().bounds();
    auto table = UIView::decode<UITableView>(CGRectMake(0, 0, bounds.size.width, bounds.size.height - UITabBar::kHeight));
    table->setStyle(UITableViewStyle::Grouped);
    list.setStaticSections({
        { cell("cellGestureCheck", "验证原手势密码"), cell("cellSmsCheck", "短信验证", nullptr, VerifyPwdViewController::kSmsCheckSegue) },
    });
    list.setTitle(kVerifyTypeTitle);
    list.setView(table);
}

std::shared_ptr<UIViewController> SettingsScenes::settingsTabRoot(UIStoryboard& storyboard)
{
    auto settings = storyboard.instantiateViewControllerWithIdentifier(kSettingsScene);
    if (settings)
        settings->setTitle(kTitle);
    return settings;
}

}
