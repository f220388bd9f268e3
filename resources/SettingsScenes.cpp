/*
 * Lays out the settings tab's screens in code rather than from a storyboard file. Each builder
 * casts the given controller to its own type and builds the view tree. It fills that controller's
 * Outlets struct from the widgets it makes and wires buttons and switches to the controller's
 * member functions. It then hands over sections, outlets, title and root view. The helpers in the
 * anonymous namespace make rows, right-hand labels, switches and the grouped table, so all rows
 * share one geometry.
 */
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

// A storyboard cell with its title and, when given, its segue.
std::shared_ptr<UITableViewCell> cell(const std::string& identifier, const std::string& title,
    std::optional<std::string> segue = std::nullopt)
{
    // Rows are 320 points wide at the cell's default height, and the title label sits at x 15 with
    // a width of 130, which leaves the right part of the row for details and switches.
    auto row = UIView::decode<UITableViewCell>(CGRectMake(0, 0, 320, UITableViewCell::kDefaultHeight));
    row->setAccessibilityIdentifier(identifier);
    row->textLabel()->setFrame(CGRectMake(15, 7, 130, 30));
    row->textLabel()->setText(title);
    // Only rows that lead somewhere get the disclosure arrow. The segue, or nullopt, is stored on
    // the row either way.
    if (segue)
        row->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    row->setSelectionSegue(std::move(segue));
    return row;
}

// The label on the right of a row of the user's details.
std::shared_ptr<UILabel> detail(const std::shared_ptr<UITableViewCell>& row, const std::string& name)
{
    // The label is right-aligned from x 150 to 300, so short and long values end at the same edge.
    auto label = outlet<UILabel>(row->contentView(), name, CGRectMake(150, 7, 150, 30));
    label->setTextAlignment(NSTextAlignment::Right);
    return label;
}

// The switch on the right of a row, its changes sent to the screen's action.
std::shared_ptr<UISwitch> toggle(const std::shared_ptr<UITableViewCell>& row, const std::string& name, Settings& screen,
    void (Settings::*action)(UIControl&))
{
    // The switch is 51 wide at x 255, ending at 306 inside the 320-point row. It reports on a
    // value change, not on every touch.
    return connect(outlet<UISwitch>(row->contentView(), name, CGRectMake(255, 6, 51, 31)), screen, action, UIControlEventValueChanged);
}

// A table of grouped sections that ends above the tab bar.
std::shared_ptr<UITableView> groupedTable()
{
    CGRect bounds = UIScreen::mainScreen().bounds();
    // The table is as tall as the screen minus the tab bar, so the last section can scroll clear
    // of the bar.
    auto table = UIView::create<UITableView>(CGRectMake(0, 0, bounds.size.width, bounds.size.height - UITabBar::kHeight));
    table->setStyle(UITableViewStyle::Grouped);
    return table;
}

}

void SettingsScenes::buildSettingsView(UIViewController& owner)
{
    // A dynamic_cast on a reference throws std::bad_cast when the owner is not a settings
    // controller. A builder registered for the wrong scene therefore fails here instead of filling
    // a foreign screen.
    auto& screen = dynamic_cast<Settings&>(owner);
    Settings::Outlets outlets;
    auto avatar = cell("cellAvatar", "头像");
    outlets.imgHeader = outlet<UIImageView>(avatar->contentView(), "imgHeader", CGRectMake(256, 2, 40, 40));
    auto phone = cell("cellPhone", "手机号");
    outlets.lblUser = detail(phone, "lblUser");
    auto nickName = cell("cellNickName", "昵称", Settings::kNickNameSegue);
    outlets.lblNickName = detail(nickName, "lblNickName");
    auto transfer = cell("cellAutoDataSave", "流量自动转存");
    outlets.switchAutoDataSave = toggle(transfer, "switchAutoDataSave", screen, &Settings::onSaveDataChanged);
    auto gesture = cell("cellGesture", "手势密码");
    outlets.swGesture = toggle(gesture, "swGesture", screen, &Settings::onGestureSettingChanged);
    // This row's own title label is hidden and replaced by the lblSetGesture outlet, whose text
    // the screen holds and can change.
    auto setGesture = cell("cellSetGesture", "");
    setGesture->textLabel()->setHidden(true);
    outlets.lblSetGesture = outlet<UILabel>(setGesture->contentView(), "lblSetGesture", CGRectMake(15, 7, 200, 30));
    // There are six sections. The rows built above go in as the same pointers their outlets were
    // taken from, so outlets and table rows are one set of views.
    screen.setStaticSections({
        { avatar, phone, nickName },
        { cell("cellChangePwd", "修改登录密码", Settings::kChangePasswordSegue) },
        { cell("cellVerityType", "短信验证方式", Settings::kVerityTypeSegue) },
        { transfer },
        { gesture, cell("cellChangeGesture", "修改手势密码"), setGesture },
        { cell("cellSwitchAccount", "切换账号") },
    });
    screen.setOutlets(std::move(outlets));
    screen.setView(groupedTable());
}

void SettingsScenes::buildNickNameView(UIViewController& owner)
{
    auto& screen = dynamic_cast<ChangeNickNameViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    ChangeNickNameViewController::Outlets outlets;
    // The nickname field and the confirm button run across the screen at x 15 with a width of 290,
    // one under the other.
    outlets.tfNickName = textField(view, "tfNickName", CGRectMake(15, 80, 290, 40), "请输入昵称");
    connect(button(view, "btnSure", CGRectMake(15, 140, 290, 40), "确定"), screen, &ChangeNickNameViewController::onSureClicked);
    screen.setOutlets(std::move(outlets));
    screen.setTitle(kNickNameTitle);
    screen.setView(view);
}

void SettingsScenes::buildVerifyTypeView(UIViewController& owner)
{
    auto& list = dynamic_cast<VerifyPwdViewController&>(owner);
    // Only the SMS row carries a segue, so the gesture-check row shows no disclosure arrow.
    list.setStaticSections({
        { cell("cellGestureCheck", "验证原手势密码"), cell("cellSmsCheck", "短信验证", VerifyPwdViewController::kSmsCheckSegue) },
    });
    list.setTitle(kVerifyTypeTitle);
    list.setView(groupedTable());
}

std::shared_ptr<UIViewController> SettingsScenes::settingsTabRoot(UIStoryboard& storyboard)
{
    auto settings = storyboard.instantiateViewControllerWithIdentifier(kSettingsScene);
    // The storyboard may give back no controller. The title is set only when it does, and the null
    // goes back to the caller as it is.
    if (settings)
        settings->setTitle(kTitle);
    return settings;
}

}
