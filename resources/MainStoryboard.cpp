/*
 * Builds, in code, the scenes of the main storyboard. makeTabs asks the storyboard for the home,
 * bank and usable-data scenes and the settings root, wraps each in a navigation controller and
 * titles the tab items. The login and registration stacks each wrap one storyboard scene. Each
 * view builder casts the owner to its controller type, makes the view, fills and connects the
 * outlets, then hands over the outlets before the view. buildTermsView and buildPlaceView give
 * only a title and an empty, screen-sized view.
 */
#include "resources/MainStoryboard.h"

#include "account/LoginNavigationController.h"
#include "account/RegisterNavigationController.h"
#include "bank/HomeViewController.h"
#include "bank/ZAVTabController.h"
#include "core/shell/TermsWebViewController.h"
#include "core/shell/TipsViewController.h"
#include "core/shell/WebviewViewController.h"
#include "core/shell/ZavTabBar.h"
#include "platform/kits/Carousel.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "resources/BankScenes.h"
#include "resources/ControllerScene.h"
#include "resources/SettingsScenes.h"
#include "shared_utils/ui/SURichTextView.h"


namespace kovaline {
namespace {

// The titles of the tab bar's items.
constexpr std::array<const char*, ZAVTabController::kTabCount> kTabTitles { "首页", "流量银行", "可用流量", SettingsScenes::kTitle };
constexpr const char* kHomeTitle = "首页";
constexpr const char* kHomeScene = "HomeViewController";
constexpr const char* kLoginScene = "LoginViewController";
constexpr const char* kPopRegisterScene = "PopRegisterViewController";
constexpr CGRect kHomeBankFrame { { 20, 44 }, { 140, 168 } };
constexpr CGRect kHomeDataFrame { { 190, 80 }, { 90, 120 } };
constexpr CGRect kHomeCarouselFrame { { 0, 270 }, { 320, 70 } };
constexpr CGRect kHomeActionDescFrame { { 20, 344 }, { 280, 20 } };
constexpr const char* kTermsTitle = "服务条款";

}

// The four pushes must keep the order of kTabTitles, because the loop gives item n the title at
// index n: home, data bank, usable data, settings.
std::shared_ptr<ZAVTabController> MainStoryboard::makeTabs(UIStoryboard& storyboard)
{
    auto tabs = UIViewController::create<ZAVTabController>();
    tabs->setTabBar(UIView::create<ZavTabBar>());
    std::vector<std::shared_ptr<UIViewController>> navigations;
    navigations.push_back(UINavigationController::createWithRootViewController(storyboard.instantiateViewControllerWithIdentifier(kHomeScene)));
    navigations.push_back(UINavigationController::createWithRootViewController(storyboard.instantiateViewControllerWithIdentifier(BankScenes::kBankScene)));
    navigations.push_back(UINavigationController::createWithRootViewController(storyboard.instantiateViewControllerWithIdentifier(BankScenes::kUsableScene)));
    navigations.push_back(UINavigationController::createWithRootViewController(SettingsScenes::settingsTabRoot(storyboard)));
    for (size_t tab = 0; tab < navigations.size(); ++tab)
        navigations[tab]->tabBarItem()->setTitle(kTabTitles[tab]);
    tabs->setViewControllers(std::move(navigations));
    return tabs;
}

std::shared_ptr<LoginNavigationController> MainStoryboard::makeLoginStack(UIStoryboard& storyboard)
{
    auto navigation = UIViewController::create<LoginNavigationController>();
    // If the storyboard returns no scene, the stack is still returned, but with no root.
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
    HomeViewController::Outlets outlets;

    outlets.lblPhone = outlet<UILabel>(view, "lblPhone", CGRectMake(20, 10, 200, 24));
    outlets.btnLogin = connect(button(view, "btnLogin", CGRectMake(230, 7, 70, 30), "登录"), home, &HomeViewController::onLoginClicked);

    auto bank = outlet<UIView>(view, "viewBank", kHomeBankFrame);
    outlets.viewBank = bank;
    // Each size constraint starts with a constant equal to the frame's own value, for example 140
    // wide and 168 high for the bank view.
    outlets.widthOfBankView = NSLayoutConstraint::constraintWithItem(bank, NSLayoutAttribute::Width, kHomeBankFrame.size.width);
    outlets.heightOfBankView = NSLayoutConstraint::constraintWithItem(bank, NSLayoutAttribute::Height, kHomeBankFrame.size.height);
    auto data = outlet<UIView>(view, "viewData", kHomeDataFrame);
    outlets.viewData = data;
    outlets.widthOfDataView = NSLayoutConstraint::constraintWithItem(data, NSLayoutAttribute::Width, kHomeDataFrame.size.width);
    outlets.heightOfDataView = NSLayoutConstraint::constraintWithItem(data, NSLayoutAttribute::Height, kHomeDataFrame.size.height);

    outlets.lblTotalData = outlet<SURichTextView>(view, "lblTotalData", CGRectMake(20, 214, 140, 30));
    outlets.lblValidTitle = label(view, "lblValidTitle", CGRectMake(180, 202, 110, 16), "本月可用");
    outlets.lblValidData = outlet<SURichTextView>(view, "lblValidData", CGRectMake(180, 218, 110, 26));
    // The usable data left per remaining day of the month, after its title.
    label(view, "", CGRectMake(20, 248, 100, 18), "剩余每天可用");
    // This label starts with the text "--" rather than empty.
    outlets.lblDataPerDay = label(view, "lblDataPerDay", CGRectMake(120, 248, 180, 18), "--");

    auto carousel = outlet<Carousel>(view, "crlActions", kHomeCarouselFrame);
    outlets.crlActions = carousel;
    outlets.heightOfAct = NSLayoutConstraint::constraintWithItem(carousel, NSLayoutAttribute::Height, kHomeCarouselFrame.size.height);
    auto desc = outlet<UILabel>(view, "lblActionDesc", kHomeActionDescFrame);
    desc->setTextAlignment(NSTextAlignment::Center);
    outlets.lblActionDesc = desc;
    // Unlike the constraints above, this one holds the description's top, 344, not a height.
    outlets.heigthOfActDesc = NSLayoutConstraint::constraintWithItem(desc, NSLayoutAttribute::Top, kHomeActionDescFrame.origin.y);

    home.setOutlets(std::move(outlets));
    // This is the same text as the home tab's title in kTabTitles.
    home.setTitle(kHomeTitle);
    home.setView(view);
}

void MainStoryboard::buildTipsView(UIViewController& owner)
{
    auto& tips = dynamic_cast<TipsViewController&>(owner);
    // A 260 by 160 box at x 30, not a full-screen view, so a 320-wide screen leaves 30 on each
    // side.
    auto view = UIView::create(CGRectMake(30, 160, 260, 160));
    view->setBackgroundColor(UIColor::whiteColor());
    auto text = outlet<UILabel>(view, "lblTips", CGRectMake(15, 40, 230, 80));
    // Zero lines lets the tip wrap over as many lines as fit in its 80-point height.
    text->setNumberOfLines(0);
    // The close button's right edge is at 255, which is 5 inside the box's 260 width.
    connect(button(view, "btnClose", CGRectMake(225, 5, 30, 30), "关闭"), tips, &TipsViewController::onCloseClicked);
    tips.setOutlets({ text });
    tips.setView(view);
}

void MainStoryboard::buildWebviewView(UIViewController& owner)
{
    auto& screen = dynamic_cast<WebviewViewController&>(owner);
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    // The web view covers the whole view's bounds and is the screen's only outlet.
    screen.setOutlets({ outlet<UIWebView>(view, "webview", view->bounds()) });
    screen.setView(view);
}

void MainStoryboard::buildTermsView(UIViewController& owner)
{
    owner.setTitle(kTermsTitle);
    // The terms screen has no outlets, only its title and an empty, screen-sized view.
    owner.setView(UIView::create(UIScreen::mainScreen().bounds()));
}

void MainStoryboard::buildPlaceView(UIViewController& owner)
{
    // A fallback scene: an empty view whose title is the scene's own identifier.
    owner.setTitle(owner.sceneIdentifier());
    owner.setView(UIView::create(UIScreen::mainScreen().bounds()));
}

}
