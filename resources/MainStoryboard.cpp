#include "resources/MainStoryboard.h"

#include "account/LoginNavigationController.h"
#include "account/RegisterNavigationController.h"
#include "bank/HomeViewController.h"
#include "bank/ZAVTabController.h"
#include "core/shell/TermsWebViewController.h"
#include "core/shell/TipsViewController.h"
#include "core/shell/WebviewViewController.h"
#include "core/shell/ZavTabBar.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "resources/ControllerScene.h"
#include "resources/SettingsScenes.h"

#include <array>

namespace kovaline {
namespace {

// The screens of the tabs and stacks that the account and home screens will replace; the home
// and settings tabs have their own screens.
constexpr std::array<const char*, ZAVTabController::kTabCount - 1> kTabTitles { "首页", "流量银行", "可用流量" };
constexpr const char* kHomeScene = "HomeViewController";
constexpr const char* kLoginScene = "LoginViewController";
constexpr const char* kPopRegisterScene = "PopRegisterViewController";
constexpr CGRect kHomeLoginFrame { { 20, 200 }, { 280, 44 } };
constexpr const char* kHomeLoginTitle = "登录";
constexpr CGRect kTipsFrame { { 30, 160 }, { 260, 160 } };
constexpr CGRect kTipsLabelFrame { { 15, 40 }, { 230, 80 } };
constexpr CGRect kCloseButtonFrame { { 225, 5 }, { 30, 30 } };
constexpr const char* kCloseTitle = "关闭";
constexpr const char* kTermsTitle = "服务条款";

std::shared_ptr<UIViewController> titledScreen(const std::string& title)
{
    auto screen = UIViewController::create();
    screen->setTitle(title);
    return screen;
}

}

std::shared_ptr<ZAVTabController> MainStoryboard::makeTabs(UIStoryboard& storyboard)
{
    auto tabs = UIViewController::create<ZAVTabController>();
    tabs->setTabBar(UIView::create<ZavTabBar>());
    std::vector<std::shared_ptr<UIViewController>> navigations;
    navigations.push_back(UINavigationController::createWithRootViewController(storyboard.instantiateViewControllerWithIdentifier(kHomeScene)));
    for (size_t tab = 1; tab < kTabTitles.size(); ++tab)
        navigations.push_back(UINavigationController::createWithRootViewController(titledScreen(kTabTitles[tab])));
    navigations.push_back(UINavigationController::createWithRootViewController(SettingsScenes::settingsTabRoot(storyboard)));
    tabs->setViewControllers(std::move(navigations));
    return tabs;
}

std::shared_ptr<LoginNavigationController> MainStoryboard::makeLoginStack(UIStoryboard& storyboard)
{
    auto navigation = UIViewController::create<LoginNavigationController>();
    if (auto root = storyboard.instantiateViewControllerWithIdentifier(kLoginScene))
        navigation->setViewControllers({ root }, false);
    return navigation;
}

std::shared_ptr<RegisterNavigationController> MainStoryboard::makeRegisterStack(UIStoryboard& storyboard)
{
    auto navigation = UIViewController::create<RegisterNavigationController>();
    if (auto root = storyboard.instantiateViewControllerWithIdentifier(kPopRegisterScene))
        navigation->setViewControllers({ root }, false);
    return navigation;
}

void MainStoryboard::buildHomeView(UIViewController& owner)
{
    auto& home = dynamic_cast<HomeViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    auto login = UIButton::buttonWithType(UIButtonType::Custom);
    login->setFrame(kHomeLoginFrame);
    login->setTitle(kHomeLoginTitle, UIControlStateNormal);
    login->setAccessibilityIdentifier("btnLogin");
    login->addTarget(std::static_pointer_cast<HomeViewController>(home.shared_from_this()), &HomeViewController::onLoginClicked,
        UIControlEventTouchUpInside);
    view->addSubview(login);
    home.setBtnLogin(login);
    home.setTitle(kTabTitles.front());
    home.setView(view);
}

void MainStoryboard::buildTipsView(UIViewController& owner)
{
    auto& tips = dynamic_cast<TipsViewController&>(owner);
    auto view = UIView::create(kTipsFrame);
    view->setBackgroundColor(UIColor::whiteColor());
    auto label = UIView::create<UILabel>(kTipsLabelFrame);
    label->setNumberOfLines(0);
    label->setAccessibilityIdentifier("lblTips");
    view->addSubview(label);
    auto close = UIButton::buttonWithType(UIButtonType::Custom);
    close->setFrame(kCloseButtonFrame);
    close->setTitle(kCloseTitle, UIControlStateNormal);
    close->setAccessibilityIdentifier("btnClose");
    close->addTarget(std::static_pointer_cast<TipsViewController>(tips.shared_from_this()), &TipsViewController::onCloseClicked,
        UIControlEventTouchUpInside);
    view->addSubview(close);
    tips.setLblTips(label);
    tips.setView(view);
}

void MainStoryboard::buildWebviewView(UIViewController& owner)
{
    dynamic_cast<WebviewViewController&>(owner).setWebview(fillWithOutlet<UIWebView>(owner, "webview"));
}

void MainStoryboard::buildTermsView(UIViewController& owner)
{
    owner.setTitle(kTermsTitle);
    owner.setView(UIView::create(UIScreen::mainScreen().bounds()));
}

}
