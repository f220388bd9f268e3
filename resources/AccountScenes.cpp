/*
 * Builds the account screens' views in code, one function per screen. Each casts the owner to its
 * controller and makes a white view the size of the main screen. It then places controls at fixed
 * frames, connects buttons to the controller's actions, hands over the filled Outlets, and sets
 * title and view. Templates share the SMS-code rows, the password rows and whole password forms
 * among screens. Any screen using them must supply the outlet fields and action methods they name.
 * Horizontal positions and widths fit a 320-point width.
 */
#include "resources/AccountScenes.h"

#include "account/ChangePwdViewController.h"
#include "account/ForgetPasswordViewController.h"
#include "account/LoginViewController.h"
#include "account/PopRegisterViewController.h"
#include "account/RegisterViewController.h"
#include "account/VerityPhonePwdViewController.h"
#include "account/ZAVGestureLockViewController.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UISwitch.h"
#include "resources/ControllerScene.h"
#include "resources/TickBox.h"

#include <optional>
#include <tuple>
#include <utility>

namespace kovaline {
namespace {

// Image names for the login divider and the tick box's two states.
constexpr const char* kLineImage = "login_line.png";
constexpr const char* kBoxImage = "icon_check.png";
constexpr const char* kTickedBoxImage = "icon_check_hi.png";
// Titles and link texts that more than one screen or item uses.
constexpr const char* kBackTitle = "返回";
constexpr const char* kRegisterTitle = "注册";
constexpr const char* kForgetPasswordTitle = "忘记密码";
constexpr const char* kChangePasswordTitle = "密码设置";
constexpr const char* kTermsLink = "《服务条款》";
constexpr const char* kLoginExistLink = "已有账号，直接登录";
constexpr const char* kGestureLockTitle = "手势密码";
constexpr const char* kSmsCheckTitle = "短信验证";
// The alignment of a rich text view that centres its text.
constexpr int64_t kCentredText = 1;

// An image view showing the image, when given.
std::shared_ptr<UIImageView> imageView(const std::shared_ptr<UIView>& parent, const std::string& identifier, CGRect frame,
    const std::optional<std::string>& image = std::nullopt)
{
    // The image is set only when a name is given; imgPwd is made without one.
    auto made = outlet<UIImageView>(parent, identifier, frame);
    if (image)
        made->setImage(UIImage::imageNamed(*image));
    return made;
}

// A box ticked by highlighting its image.
std::shared_ptr<TickBox> tickBox(const std::shared_ptr<UIView>& parent, const std::string& identifier, CGRect frame)
{
    auto made = outlet<TickBox>(parent, identifier, frame);
    made->setImage(UIImage::imageNamed(kBoxImage));
    made->setHighlightedImage(UIImage::imageNamed(kTickedBoxImage));
    return made;
}

// A link or a label of these screens, centred (a label over as many lines as it needs).
std::shared_ptr<SUUnderLineView> centred(std::shared_ptr<SUUnderLineView> link)
{
    link->setTextAlignment(kCentredText);
    return link;
}
std::shared_ptr<UILabel> centred(std::shared_ptr<UILabel> label)
{
    label->setTextAlignment(NSTextAlignment::Center);
    label->setNumberOfLines(0);
    return label;
}

// Rows of a form, `height` tall and `step` apart from `top` down.
struct Rows {
    CGFloat top;
    CGFloat step;
    CGFloat height;
    // at(row) is top + row × step. For example, {80, 50, 40} puts rows 0 to 3 at 80, 130, 180 and
    // 230, each 40 tall with 10 between.
    CGFloat at(int row) const { return top + row * step; }
};

// The first two rows of the screens that confirm by an SMS code: the phone field, then the code
// field with the button that asks for the code.
template <class Screen>
void addCodeRows(Screen& screen, typename Screen::Outlets& outlets, const std::shared_ptr<UIView>& parent, const Rows& rows)
{
    // The phone field takes the full 280 width. The code field is 170 wide, ending at 190, which
    // leaves 10 points before the 100-wide button at 200.
    outlets.tfPhone = textField(parent, "tfPhone", CGRectMake(20, rows.at(0), 280, rows.height), "请输入手机号码");
    outlets.tfVCode = textField(parent, "tfVCode", CGRectMake(20, rows.at(1), 170, rows.height), "请输入验证码");
    // Screen must provide onVCodeClicked, and its Outlets must have tfPhone, tfVCode and btnVCode.
    outlets.btnVCode = connect(button(parent, "btnVCode", CGRectMake(200, rows.at(1), 100, rows.height), "获取验证码"), screen,
        &Screen::onVCodeClicked);
}

// A password field with the button beside it that shows what is typed.
template <class Screen>
std::shared_ptr<UITextField> passwordRow(Screen& screen, const std::shared_ptr<UIView>& parent, CGFloat top, CGFloat height,
    const std::string& name, const std::string& placeholder, const std::string& showName, void (Screen::*show)(UIControl&))
{
    // A 230-wide field, then a 45-wide button at 255, so the row ends at 300. The button is not
    // returned; only the field is.
    auto field = textField(parent, name, CGRectMake(20, top, 230, height), placeholder, Entry::secure);
    connect(button(parent, showName, CGRectMake(255, top, 45, height), "显示"), screen, show);
    return field;
}

// The names and texts of a form that sets a new password.
struct PasswordForm {
    Rows rows;
    const char* password;
    const char* passwordPlaceholder;
    const char* repeat;
    const char* repeatPlaceholder;
    CGFloat submitTop;
};

// The code rows, the new password and its repeat, and the submit button; answers the password
// field and the repeat field.
template <class Screen>
std::pair<std::shared_ptr<UITextField>, std::shared_ptr<UITextField>> addPasswordForm(Screen& screen,
    typename Screen::Outlets& outlets, const std::shared_ptr<UIView>& view, const PasswordForm& form)
{
    addCodeRows(screen, outlets, view, form.rows);
    const Rows& rows = form.rows;
    // The password fields take rows 2 and 3, right under the code rows. Screen must also provide
    // onLookPwd, onLookPwdComfirm and onSubmitClicked.
    auto password = passwordRow(screen, view, rows.at(2), rows.height, form.password, form.passwordPlaceholder, "btnLookPwd", &Screen::onLookPwd);
    auto repeat = passwordRow(screen, view, rows.at(3), rows.height, form.repeat, form.repeatPlaceholder, "btnLookPwdComfirm",
        &Screen::onLookPwdComfirm);
    // The 44-tall submit button is placed at form.submitTop and is not kept in the outlets.
    connect(button(view, "btnSubmit", CGRectMake(20, form.submitTop, 280, 44), "提交"), screen, &Screen::onSubmitClicked);
    // Returned as a pair because each screen names these fields differently; callers unpack them
    // with std::tie.
    return { password, repeat };
}

}

void AccountScenes::buildLoginView(UIViewController& owner)
{
    // A reference dynamic_cast throws std::bad_cast when the owner is another type.
    auto& login = dynamic_cast<LoginViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    LoginViewController::Outlets outlets;
    outlets.tfUsername = textField(view, "tfUsername", CGRectMake(20, 80, 280, 40), "请输入手机号码");
    // The password field is 170 wide to leave room for imgPwd at 195 and the random button from
    // 220 to 300.
    outlets.tfPwd = textField(view, "tfPwd", CGRectMake(20, 130, 170, 40), "请输入6~8位密码", Entry::secure);
    outlets.imgPwd = imageView(view, "imgPwd", CGRectMake(195, 140, 20, 20));
    outlets.btnRamdom = connect(button(view, "btnRamdom", CGRectMake(220, 130, 80, 40), "随机密码"), login, &LoginViewController::onRandomClicked);
    outlets.btnVCode = connect(button(view, "btnVCode", CGRectMake(20, 180, 280, 40), "获取随机密码"), login, &LoginViewController::onGetVCodeClicked);
    // Each 20-tall tick box sits 5 points below its 30-tall button's top, so the two are
    // vertically centred together.
    outlets.imgRemPwd = tickBox(view, "imgRemPwd", CGRectMake(20, 235, 20, 20));
    outlets.btnRemPwd = connect(button(view, "btnRemPwd", CGRectMake(45, 230, 100, 30), "记住密码"), login, &LoginViewController::onRemPwdClicked);
    outlets.imgAutoLogin = tickBox(view, "imgAutoLogin", CGRectMake(170, 235, 20, 20));
    outlets.btnAutoLogin = connect(button(view, "btnAutoLogin", CGRectMake(195, 230, 100, 30), "自动登录"), login,
        &LoginViewController::onAutoLoginClicked);
    outlets.btnLogin = connect(button(view, "btnLogin", CGRectMake(20, 275, 280, 44), "立即登录"), login, &LoginViewController::onLoginClicked);
    // The 1-point divider at 340 and the 16-tall label at 332 overlap; the label is centred on
    // 160, the middle of the divider.
    outlets.tipImageView = imageView(view, "tipImageView", CGRectMake(20, 340, 280, 1), kLineImage);
    outlets.orLabel = label(view, "orLabel", CGRectMake(150, 332, 20, 16), "或");
    outlets.ulRegister = centred(link(view, "ulRegister", CGRectMake(20, 360, 130, 30), "立即注册", "立即注册"));
    outlets.ulForgetPwd = centred(link(view, "ulForgetPwd", CGRectMake(170, 360, 130, 30), "忘记密码", "忘记密码"));
    login.setOutlets(outlets);
    // The item's target is the login screen itself, which the action casts back to call
    // onBackClicked.
    login.navigationItem().setLeftBarButtonItem(UIBarButtonItem::itemWithTitle(kBackTitle, login.shared_from_this(),
        [](NSObject& target, UIBarButtonItem&) { static_cast<LoginViewController&>(target).onBackClicked(); }));
    login.setView(view);
}

void AccountScenes::buildForgetPasswordView(UIViewController& owner)
{
    auto& screen = dynamic_cast<ForgetPasswordViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    ForgetPasswordViewController::Outlets outlets;
    // With rows {80, 50, 40}, the fields sit at 80, 130, 180 and 230, and the submit button at
    // 290, 20 below the repeat field's bottom at 270.
    std::tie(outlets.tfNewPwd, outlets.tfConfirmPwd) = addPasswordForm(screen, outlets, view,
        { { 80, 50, 40 }, "tfNewPwd", "请输入6~8位新密码", "tfConfirmPwd", "请再次输入新密码", 290 });
    screen.setOutlets(outlets);
    screen.setTitle(kForgetPasswordTitle);
    screen.setView(view);
}

void AccountScenes::buildRegisterView(UIViewController& owner)
{
    auto& screen = dynamic_cast<RegisterViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    RegisterViewController::Outlets outlets;
    // Register uses tighter rows of {70, 42, 36}, giving phone at 70, code at 112 and password at
    // 154.
    constexpr Rows rows { 70, 42, 36 };
    addCodeRows(screen, outlets, view, rows);
    outlets.tfPwd = passwordRow(screen, view, rows.at(2), rows.height, "tfPwd", "请输入6~8位登录密码", "btnLookPwd", &RegisterViewController::onLookPwd);
    // The tips label at 192 and the repeat field at 228 are placed by hand, not as row 3 at 196,
    // so the two-line tips fit between them.
    auto tips = label(view, "lblPwdTips", CGRectMake(20, 192, 280, 32), "登录密码为6~8位字母、数字或符号，不能是连续或重复的字符");
    tips->setNumberOfLines(0);
    outlets.pwdTips = tips;
    outlets.tfComfirmPwd = passwordRow(screen, view, 228, rows.height, "tfComfirmPwd", "请再次输入登录密码", "btnLookPwdComfirm",
        &RegisterViewController::onLookPwdComfirm);
    outlets.tfNickName = textField(view, "tfNickName", CGRectMake(20, 270, 280, 36), "昵称（选填）");
    // Labels made with an empty identifier are not kept in the outlets.
    label(view, "", CGRectMake(20, 316, 220, 31), "每月自动转存剩余流量");
    auto transfer = outlet<UISwitch>(view, "autoSaveData", CGRectMake(250, 316, 0, 0));
    // The switch starts on and reports through value-changed events, not taps.
    transfer->setOn(true);
    outlets.autoSaveData = connect(transfer, screen, &RegisterViewController::autoSaveStateChanged, UIControlEventValueChanged);
    outlets.btnAgree = connect(button(view, "btnAgree", CGRectMake(20, 360, 24, 24), " "), screen, &RegisterViewController::onAgreeClicked);
    label(view, "", CGRectMake(50, 357, 100, 30), "我已阅读并同意");
    outlets.ulTerms = centred(link(view, "ulTerms", CGRectMake(150, 357, 110, 30), kTermsLink, kTermsLink));
    outlets.btnSubmit = connect(button(view, "btnSubmit", CGRectMake(20, 400, 280, 44), "立即注册"), screen, &RegisterViewController::onSubmitClicked);
    outlets.ulLoginExist = centred(link(view, "ulLoginExist", CGRectMake(20, 455, 280, 30), kLoginExistLink, kLoginExistLink));
    screen.setOutlets(outlets);
    screen.setTitle(kRegisterTitle);
    screen.setView(view);
}

void AccountScenes::buildPopRegisterView(UIViewController& owner)
{
    // The owner must pass buildRegisterView's RegisterViewController cast and also be a
    // PopRegisterViewController for the back action.
    buildRegisterView(owner);
    owner.navigationItem().setLeftBarButtonItem(UIBarButtonItem::itemWithTitle(kBackTitle, owner.shared_from_this(),
        [](NSObject& target, UIBarButtonItem&) { static_cast<PopRegisterViewController&>(target).backButtonClicked(); }));
}

void AccountScenes::buildChangePwdView(UIViewController& owner)
{
    auto& screen = dynamic_cast<ChangePwdViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    ChangePwdViewController::Outlets outlets;
    // Two segments, with kLoginSegment selected at the start.
    outlets.scPwdType = segments(view, "scPwdType", CGRectMake(60, 72, 200, 30), { "登录密码", "交易密码" }, ChangePwdViewController::kLoginSegment);
    // With rows {116, 44, 36}, the fields sit at 116, 160, 204 and 248, and the submit button at
    // 304, 20 below the repeat field's bottom at 284.
    std::tie(outlets.tfPwd, outlets.tfComfirmPwd) = addPasswordForm(screen, outlets, view,
        { { 116, 44, 36 }, "tfPwd", "请输入新密码", "tfComfirmPwd", "请再次输入新密码", 304 });
    screen.setOutlets(outlets);
    screen.setTitle(kChangePasswordTitle);
    screen.setView(view);
}

void AccountScenes::buildGestureLockView(UIViewController& owner)
{
    using Lock = ZAVGestureLockViewController;
    auto& lock = dynamic_cast<Lock&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    Lock::Outlets outlets;
    outlets.backButtonItem = connect(button(view, "backButtonItem", CGRectMake(10, 30, 60, 30), kBackTitle), lock, &Lock::onBackClicked);
    outlets.tipLabel = centred(label(view, "tipLabel", CGRectMake(20, 80, 280, 24), "请绘制手势密码"));
    outlets.lblDesc = centred(label(view, "lblDesc", CGRectMake(20, 106, 280, 44), ""));
    // The lock view and the help web view share the frame (0, 160, 320, 300) exactly.
    outlets.lockView = outlet<ZAVGestureLockView>(view, "lockView", CGRectMake(0, 160, 320, 300), Made::decoded);
    outlets.wvHelp = outlet<UIWebView>(view, "wvHelp", CGRectMake(0, 160, 320, 300), Made::decoded);
    outlets.btnExitHelp = connect(button(view, "btnExitHelp", CGRectMake(110, 425, 100, 30), "关闭帮助"), lock, &Lock::onExitHelpClicked);
    auto errorView = outlet<UIView>(view, "errorView", CGRectMake(20, 470, 280, 50));
    // Both links use the error view's own coordinates, at 0 and 26.
    outlets.ulErrorDesc = centred(link(errorView, "ulErrorDesc", CGRectMake(0, 0, 280, 24), "查看帮助", "查看帮助"));
    outlets.suRetry = centred(link(errorView, "suRetry", CGRectMake(0, 26, 280, 24), "重新设置", "重新设置"));
    outlets.errorView = errorView;
    outlets.btnHelp = connect(button(view, "btnHelp", CGRectMake(20, 525, 100, 30), "帮助"), lock, &Lock::onHelpClicked);
    outlets.btnSkip = connect(button(view, "btnSkip", CGRectMake(200, 525, 100, 30), "跳过"), lock, &Lock::onSkipClicked);
    outlets.forgetButton = connect(button(view, "forgetButton", CGRectMake(180, 525, 120, 30), "忘记手势密码"), lock, &Lock::forgetButtonClicked);
    lock.setOutlets(outlets);
    // The screen's own back button decides where back leads (never out of the unlock mode).
    lock.navigationItem().setHidesBackButton(true);
    lock.setTitle(kGestureLockTitle);
    lock.setView(view);
}

void AccountScenes::buildVerityPhoneView(UIViewController& owner)
{
    auto& screen = dynamic_cast<VerityPhonePwdViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    VerityPhonePwdViewController::Outlets outlets;
    outlets.lblDelInfo = centred(label(view, "lblDelInfo", CGRectMake(20, 16, 280, 64), "删除手势密码后，打开Kovaline时不再需要绘制手势。"));
    // The code form is a 160-tall subview at kChangeTop, so its rows are relative to it. With {0,
    // 50, 40}, phone is at 0, code at 50 and the confirm button at 110, and moving the form moves
    // all of them.
    auto form = UIView::create(CGRectMake(0, VerityPhonePwdViewController::kChangeTop, 320, 160));
    view->addSubview(form);
    addCodeRows(screen, outlets, form, { 0, 50, 40 });
    outlets.btnSure = connect(button(form, "btnSure", CGRectMake(20, 110, 280, 44), VerityPhonePwdViewController::kConfirmChangeTitle), screen,
        &VerityPhonePwdViewController::onSubmitClicked);
    // The form view itself is kept in the outlets as well as its controls.
    outlets.form = form;
    screen.setOutlets(outlets);
    screen.setTitle(kSmsCheckTitle);
    screen.setView(view);
}

}
