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

namespace kovaline {
namespace {

constexpr const char* kLineImage = "login_line.png";
constexpr const char* kBoxImage = "icon_check.png";
constexpr const char* kTickedBoxImage = "icon_check_hi.png";
constexpr const char* kBackTitle = "返回";
constexpr const char* kRegisterTitle = "注册";
constexpr const char* kForgetPasswordTitle = "忘记密码";
constexpr const char* kChangePasswordTitle = "密码设置";
constexpr const char* kPasswordTips = "登录密码为6~8位字母、数字或符号，不能是连续或重复的字符";
constexpr const char* kTermsLink = "《服务条款》";
constexpr const char* kLoginExistLink = "已有账号，直接登录";
constexpr const char* kGestureLockTitle = "手势密码";
constexpr const char* kGestureTip = "请绘制手势密码";
constexpr const char* kSmsCheckTitle = "短信验证";
// The alignment of a rich text view that centres its text.
constexpr int64_t kCentredText = 1;

// An image view showing the image, when given.
std::shared_ptr<UIImageView> imageView(const std::shared_ptr<UIView>& parent, const std::string& identifier, CGRect frame,
    const std::optional<std::string>& image = std::nullopt)
{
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

}

void AccountScenes::buildLoginView(UIViewController& owner)
{
    auto& login = dynamic_cast<LoginViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    view->setBackgroundColor(UIColor::whiteColor());
    LoginViewController::Outlets outlets;
    outlets.tfUsername = textField(view, "tfUsername", CGRectMake(20, 80, 280, 40), "请输入手机号码");
    outlets.tfPwd = textField(view, "tfPwd", CGRectMake(20, 130, 170, 40), "请输入6~8位密码", Entry::secure);
    outlets.imgPwd = imageView(view, "imgPwd", CGRectMake(195, 140, 20, 20));
    auto random = button(view, "btnRamdom", CGRectMake(220, 130, 80, 40), "随机密码");
    auto code = button(view, "btnVCode", CGRectMake(20, 180, 280, 40), "获取随机密码");
    outlets.imgRemPwd = tickBox(view, "imgRemPwd", CGRectMake(20, 235, 20, 20));
    auto remember = button(view, "btnRemPwd", CGRectMake(45, 230, 100, 30), "记住密码");
    outlets.imgAutoLogin = tickBox(view, "imgAutoLogin", CGRectMake(170, 235, 20, 20));
    auto autoLogin = button(view, "btnAutoLogin", CGRectMake(195, 230, 100, 30), "自动登录");
    auto submit = button(view, "btnLogin", CGRectMake(20, 275, 280, 44), "立即登录");
    outlets.tipImageView = imageView(view, "tipImageView", CGRectMake(20, 340, 280, 1), kLineImage);
    outlets.orLabel = label(view, "orLabel", CGRectMake(150, 332, 20, 16), "或");
    outlets.ulRegister = centred(link(view, "ulRegister", CGRectMake(20, 360, 130, 30), "立即注册", "立即注册"));
    outlets.ulForgetPwd = centred(link(view, "ulForgetPwd", CGRectMake(170, 360, 130, 30), "忘记密码", "忘记密码"));

    connect(random, login, &LoginViewController::onRandomClicked);
    connect(code, login, &LoginViewController::onGetVCodeClicked);
    connect(remember, login, &LoginViewController::onRemPwdClicked);
    connect(autoLogin, login, &LoginViewController::onAutoLoginClicked);
    connect(submit, login, &LoginViewController::onLoginClicked);
    outlets.btnRamdom = random;
    outlets.btnVCode = code;
    outlets.btnRemPwd = remember;
    outlets.btnAutoLogin = autoLogin;
    outlets.btnLogin = submit;
    login.setOutlets(outlets);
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
    outlets.tfPhone = textField(view, "tfPhone", CGRectMake(20, 80, 280, 40), "请输入手机号码");
    outlets.tfVCode = textField(view, "tfVCode", CGRectMake(20, 130, 170, 40), "请输入验证码");
    auto code = button(view, "btnVCode", CGRectMake(200, 130, 100, 40), "获取验证码");
    outlets.tfNewPwd = textField(view, "tfNewPwd", CGRectMake(20, 180, 230, 40), "请输入6~8位新密码", Entry::secure);
    auto look = button(view, "btnLookPwd", CGRectMake(255, 180, 45, 40), "显示");
    outlets.tfConfirmPwd = textField(view, "tfConfirmPwd", CGRectMake(20, 230, 230, 40), "请再次输入新密码", Entry::secure);
    auto lookConfirm = button(view, "btnLookPwdComfirm", CGRectMake(255, 230, 45, 40), "显示");
    auto submit = button(view, "btnSubmit", CGRectMake(20, 290, 280, 44), "提交");

    connect(code, screen, &ForgetPasswordViewController::onVCodeClicked);
    connect(look, screen, &ForgetPasswordViewController::onLookPwd);
    connect(lookConfirm, screen, &ForgetPasswordViewController::onLookPwdComfirm);
    connect(submit, screen, &ForgetPasswordViewController::onSubmitClicked);
    outlets.btnVCode = code;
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
    outlets.tfPhone = textField(view, "tfPhone", CGRectMake(20, 70, 280, 36), "请输入手机号码");
    outlets.tfVCode = textField(view, "tfVCode", CGRectMake(20, 112, 170, 36), "请输入验证码");
    auto code = button(view, "btnVCode", CGRectMake(200, 112, 100, 36), "获取验证码");
    outlets.tfPwd = textField(view, "tfPwd", CGRectMake(20, 154, 230, 36), "请输入6~8位登录密码", Entry::secure);
    auto look = button(view, "btnLookPwd", CGRectMake(255, 154, 45, 36), "显示");
    auto tips = label(view, "lblPwdTips", CGRectMake(20, 192, 280, 32), kPasswordTips);
    tips->setNumberOfLines(0);
    outlets.pwdTips = tips;
    outlets.tfComfirmPwd = textField(view, "tfComfirmPwd", CGRectMake(20, 228, 230, 36), "请再次输入登录密码", Entry::secure);
    auto lookConfirm = button(view, "btnLookPwdComfirm", CGRectMake(255, 228, 45, 36), "显示");
    outlets.tfNickName = textField(view, "tfNickName", CGRectMake(20, 270, 280, 36), "昵称（选填）");
    label(view, "", CGRectMake(20, 316, 220, 31), "每月自动转存剩余流量");
    auto transfer = outlet<UISwitch>(view, "autoSaveData", CGRectMake(250, 316, 0, 0));
    transfer->setOn(true);
    outlets.autoSaveData = transfer;
    auto agree = button(view, "btnAgree", CGRectMake(20, 360, 24, 24), " ");
    label(view, "", CGRectMake(50, 357, 100, 30), "我已阅读并同意");
    outlets.ulTerms = centred(link(view, "ulTerms", CGRectMake(150, 357, 110, 30), kTermsLink, kTermsLink));
    auto submit = button(view, "btnSubmit", CGRectMake(20, 400, 280, 44), "立即注册");
    outlets.ulLoginExist = centred(link(view, "ulLoginExist", CGRectMake(20, 455, 280, 30), kLoginExistLink, kLoginExistLink));

    connect(code, screen, &RegisterViewController::onVCodeClicked);
    connect(look, screen, &RegisterViewController::onLookPwd);
    connect(lookConfirm, screen, &RegisterViewController::onLookPwdComfirm);
    connect(transfer, screen, &RegisterViewController::autoSaveStateChanged, UIControlEventValueChanged);
    connect(agree, screen, &RegisterViewController::onAgreeClicked);
    connect(submit, screen, &RegisterViewController::onSubmitClicked);
    outlets.btnVCode = code;
    outlets.btnAgree = agree;
    outlets.btnSubmit = submit;
    screen.setOutlets(outlets);
    screen.setTitle(kRegisterTitle);
    screen.setView(view);
}

void AccountScenes::buildPopRegisterView(UIViewController& owner)
{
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
    outlets.scPwdType = segments(view, "scPwdType", CGRectMake(60, 72, 200, 30), { "登录密码", "交易密码" }, ChangePwdViewController::kLoginSegment);
    outlets.tfPhone = textField(view, "tfPhone", CGRectMake(20, 116, 280, 36), "请输入手机号码");
    outlets.tfVCode = textField(view, "tfVCode", CGRectMake(20, 160, 170, 36), "请输入验证码");
    auto code = button(view, "btnVCode", CGRectMake(200, 160, 100, 36), "获取验证码");
    outlets.tfPwd = textField(view, "tfPwd", CGRectMake(20, 204, 230, 36), "请输入新密码", Entry::secure);
    auto look = button(view, "btnLookPwd", CGRectMake(255, 204, 45, 36), "显示");
    outlets.tfComfirmPwd = textField(view, "tfComfirmPwd", CGRectMake(20, 248, 230, 36), "请再次输入新密码", Entry::secure);
    auto lookConfirm = button(view, "btnLookPwdComfirm", CGRectMake(255, 248, 45, 36), "显示");
    auto submit = button(view, "btnSubmit", CGRectMake(20, 304, 280, 44), "提交");

    connect(code, screen, &ChangePwdViewController::onVCodeClicked);
    connect(look, screen, &ChangePwdViewController::onLookPwd);
    connect(lookConfirm, screen, &ChangePwdViewController::onLookPwdComfirm);
    connect(submit, screen, &ChangePwdViewController::onSubmitClicked);
    outlets.btnVCode = code;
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
    auto back = button(view, "backButtonItem", CGRectMake(10, 30, 60, 30), kBackTitle);
    outlets.tipLabel = centred(label(view, "tipLabel", CGRectMake(20, 80, 280, 24), kGestureTip));
    outlets.lblDesc = centred(label(view, "lblDesc", CGRectMake(20, 106, 280, 44), ""));
    auto pad = outlet<ZAVGestureLockView>(view, "lockView", CGRectMake(0, 160, 320, 300), Made::decoded);
    auto helpPage = outlet<UIWebView>(view, "wvHelp", CGRectMake(0, 160, 320, 300), Made::decoded);
    auto exitHelp = button(view, "btnExitHelp", CGRectMake(110, 425, 100, 30), "关闭帮助");
    auto errorView = outlet<UIView>(view, "errorView", CGRectMake(20, 470, 280, 50));
    auto errorHelp = centred(link(errorView, "ulErrorDesc", CGRectMake(0, 0, 280, 24), "查看帮助", "查看帮助"));
    auto retry = centred(link(errorView, "suRetry", CGRectMake(0, 26, 280, 24), "重新设置", "重新设置"));
    auto help = button(view, "btnHelp", CGRectMake(20, 525, 100, 30), "帮助");
    auto skip = button(view, "btnSkip", CGRectMake(200, 525, 100, 30), "跳过");
    auto forget = button(view, "forgetButton", CGRectMake(180, 525, 120, 30), "忘记手势密码");

    connect(back, lock, &Lock::onBackClicked);
    connect(exitHelp, lock, &Lock::onExitHelpClicked);
    connect(skip, lock, &Lock::onSkipClicked);
    connect(forget, lock, &Lock::forgetButtonClicked);
    connect(help, lock, &Lock::onHelpClicked);
    outlets.ulErrorDesc = errorHelp;
    outlets.suRetry = retry;
    outlets.lockView = pad;
    outlets.wvHelp = helpPage;
    outlets.btnExitHelp = exitHelp;
    outlets.errorView = errorView;
    outlets.btnHelp = help;
    outlets.btnSkip = skip;
    outlets.forgetButton = forget;
    outlets.backButtonItem = back;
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
    auto form = UIView::create(CGRectMake(0, VerityPhonePwdViewController::kChangeTop, 320, 160));
    view->addSubview(form);
    outlets.tfPhone = textField(form, "tfPhone", CGRectMake(20, 0, 280, 40), "请输入手机号码");
    outlets.tfVCode = textField(form, "tfVCode", CGRectMake(20, 50, 170, 40), "请输入验证码");
    auto code = button(form, "btnVCode", CGRectMake(200, 50, 100, 40), "获取验证码");
    auto sure = button(form, "btnSure", CGRectMake(20, 110, 280, 44), VerityPhonePwdViewController::kConfirmChangeTitle);

    connect(code, screen, &VerityPhonePwdViewController::onVCodeClicked);
    connect(sure, screen, &VerityPhonePwdViewController::onSubmitClicked);
    outlets.btnVCode = code;
    outlets.btnSure = sure;
    outlets.form = form;
    screen.setOutlets(outlets);
    screen.setTitle(kSmsCheckTitle);
    screen.setView(view);
}

}
