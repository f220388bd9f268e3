#include "resources/MainStoryboard.h"

#include "account/LoginNavigationController.h"
#include "account/RegisterNavigationController.h"
#include "account/ZAVGestureLockViewController.h"
#include "bank/HomeViewController.h"
#include "bank/ZAVTabController.h"
#include "core/shell/TermsWebViewController.h"
#include "core/shell/TipsViewController.h"
#include "core/shell/WebviewViewController.h"
#include "core/shell/ZavTabBar.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"
#include "resources/AccountScenes.h"
#include "resources/ControllerScene.h"
#include "resources/TradePasswordScene.h"

#include <array>

namespace kovaline {
namespace {

// The screens of the tabs and stacks that the account and home screens will replace.
constexpr std::array<const char*, ZAVTabController::kTabCount> kTabTitles { "首页", "流量银行", "可用流量", "设置" };
constexpr const char* kHomeScene = "HomeViewController";
constexpr const char* kLoginScene = "LoginViewController";
constexpr const char* kRegisterTitle = "注册";
constexpr CGRect kHomeLoginFrame { { 20, 200 }, { 280, 44 } };
constexpr const char* kHomeLoginTitle = "登录";
constexpr const char* kGestureLockTitle = "手势密码";
constexpr const char* kBackTitle = "返回";
constexpr CGRect kBackButtonFrame { { 10, 30 }, { 60, 30 } };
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

template <class Navigation>
UIStoryboard::Scene stackScene(const std::string& rootTitle)
{
    return { [rootTitle](UIStoryboard&) -> std::shared_ptr<UIViewController> {
                auto navigation = UIViewController::create<Navigation>();
                navigation->setViewControllers({ titledScreen(rootTitle) }, false);
                return navigation;
            },
        nullptr };
}

// A navigation controller whose root is a scene of the same storyboard.
template <class Navigation>
UIStoryboard::Scene stackOfScene(const std::string& rootIdentifier)
{
    return { [rootIdentifier](UIStoryboard& storyboard) -> std::shared_ptr<UIViewController> {
                auto navigation = UIViewController::create<Navigation>();
                if (auto root = storyboard.instantiateViewControllerWithIdentifier(rootIdentifier))
                    navigation->setViewControllers({ root }, false);
                return navigation;
            },
        nullptr };
}

UIStoryboard::Scene tabScene()
{
    return { [](UIStoryboard& storyboard) -> std::shared_ptr<UIViewController> {
                auto tabs = UIViewController::create<ZAVTabController>();
                tabs->setTabBar(UIView::create<ZavTabBar>());
                std::vector<std::shared_ptr<UIViewController>> navigations;
                navigations.push_back(
                    UINavigationController::createWithRootViewController(storyboard.instantiateViewControllerWithIdentifier(kHomeScene)));
                for (size_t tab = 1; tab < kTabTitles.size(); ++tab)
                    navigations.push_back(UINavigationController::createWithRootViewController(titledScreen(kTabTitles[tab])));
                tabs->setViewControllers(std::move(navigations));
                return tabs;
            },
        nullptr };
}

void buildGestureLockView(UIViewController& owner)
{
    auto& lock = dynamic_cast<ZAVGestureLockViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    auto back = UIButton::buttonWithType(UIButtonType::Custom);
    back->setFrame(kBackButtonFrame);
    back->setTitle(kBackTitle, UIControlStateNormal);
    back->setAccessibilityIdentifier("backButtonItem");
    auto self = std::static_pointer_cast<ZAVGestureLockViewController>(lock.shared_from_this());
    back->addTarget(self, &ZAVGestureLockViewController::onBackClicked, UIControlEventTouchUpInside);
    view->addSubview(back);
    lock.setBackButtonItem(back);
    lock.setTitle(kGestureLockTitle);
    lock.setView(view);
}

void buildHomeView(UIViewController& owner)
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

void buildTipsView(UIViewController& owner)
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

void buildWebviewView(UIViewController& owner)
{
    dynamic_cast<WebviewViewController&>(owner).setWebview(fillWithOutlet<UIWebView>(owner, "webview"));
}

void buildTermsView(UIViewController& owner)
{
    owner.setTitle(kTermsTitle);
    owner.setView(UIView::create(UIScreen::mainScreen().bounds()));
}

}

void MainStoryboard::registerScenes()
{
    UIStoryboard::registerScene(kName, "ZAVTabController", tabScene(), true);
    UIStoryboard::registerScene(kName, kHomeScene, controllerScene<HomeViewController>(buildHomeView));
    UIStoryboard::registerScene(kName, "LoginNavigationController", stackOfScene<LoginNavigationController>(kLoginScene));
    UIStoryboard::registerScene(kName, "RegisterNavigationController", stackScene<RegisterNavigationController>(kRegisterTitle));
    UIStoryboard::registerScene(kName, "ZAVGestureLockViewController", controllerScene<ZAVGestureLockViewController>(buildGestureLockView));
    UIStoryboard::registerScene(kName, "TipsViewController", controllerScene<TipsViewController>(buildTipsView));
    UIStoryboard::registerScene(kName, "WebviewViewController", controllerScene<WebviewViewController>(buildWebviewView));
    UIStoryboard::registerScene(kName, "TermsWebViewController", controllerScene<TermsWebViewController>(buildTermsView));
    AccountScenes::registerScenes();
    TradePasswordScene::registerScene();
}

}
