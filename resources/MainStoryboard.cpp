#include "resources/MainStoryboard.h"

#include "account/LoginNavigationController.h"
#include "account/RegisterNavigationController.h"
#include "account/ZAVGestureLockViewController.h"
#include "bank/ZAVTabController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"

#include <array>

namespace kovaline {
namespace {

// The screens of the tabs and stacks that the account and home screens will replace.
constexpr std::array<const char*, ZAVTabController::kTabCount> kTabTitles { "首页", "流量银行", "可用流量", "设置" };
constexpr const char* kLoginTitle = "登录";
constexpr const char* kRegisterTitle = "注册";
constexpr const char* kGestureLockTitle = "手势密码";
constexpr const char* kBackTitle = "返回";
constexpr CGRect kBackButtonFrame { { 10, 30 }, { 60, 30 } };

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

UIStoryboard::Scene tabScene()
{
    return { [](UIStoryboard&) -> std::shared_ptr<UIViewController> {
                auto tabs = UIViewController::create<ZAVTabController>();
                std::vector<std::shared_ptr<UIViewController>> navigations;
                for (const char* title : kTabTitles)
                    navigations.push_back(UINavigationController::createWithRootViewController(titledScreen(title)));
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

}

void MainStoryboard::registerScenes()
{
    UIStoryboard::registerScene(kName, "ZAVTabController", tabScene(), true);
    UIStoryboard::registerScene(kName, "LoginNavigationController", stackScene<LoginNavigationController>(kLoginTitle));
    UIStoryboard::registerScene(kName, "RegisterNavigationController", stackScene<RegisterNavigationController>(kRegisterTitle));
    UIStoryboard::registerScene(kName, "ZAVGestureLockViewController",
        { [](UIStoryboard&) -> std::shared_ptr<UIViewController> { return UIViewController::create<ZAVGestureLockViewController>(); },
            buildGestureLockView });
}

}
