/*
 * Checks helpers that find the view controller the user sees, load a controller's nib named after
 * its class, and create storyboard scenes by name. The search follows the key window's root
 * controller through the selected tab, the navigation stack and any presented controller. Nibs and
 * scenes are registered first, so each load is fully under the test's control.
 */
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINib.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UIWindow.h"
#include "shared_utils/ui/SUStoryboardManger.h"
#include "shared_utils/ui/UIViewController+SUViewControllerCategory.h"
#include "tests/support/PlatformTest.h"

namespace kovaline {
namespace {

class GaugeScreen : public UIViewController {
};

using SUViewControllerCategoryTest = PlatformTest;

TEST_F(SUViewControllerCategoryTest, TheBestControllerIsWhatTheUserSees)
{
    auto tabs = UIViewController::create<UITabBarController>();
    auto home = UIViewController::create();
    auto bankRoot = UIViewController::create();
    auto bank = UINavigationController::createWithRootViewController(bankRoot);
    tabs->setViewControllers({ UINavigationController::createWithRootViewController(home), bank });
    tabs->setSelectedIndex(1);
    auto window = UIView::create<UIWindow>(CGRectMake(0, 0, 320, 568));
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    // The second tab is selected and its navigation stack holds only bankRoot, so bankRoot is what
    // the key window shows.
    EXPECT_EQ(SUViewControllerCategory::currentViewController(), bankRoot);

    auto presented = UIViewController::create();
    bank->presentViewController(presented, false);
    // A presented controller wins over the tab and navigation chain beneath it.
    EXPECT_EQ(SUViewControllerCategory::findBestViewController(tabs), presented);
    // An empty navigation controller has nothing to descend into, so the search returns the
    // controller itself.
    EXPECT_EQ(SUViewControllerCategory::findBestViewController(UIViewController::create<UINavigationController>())->className(),
        "UINavigationController") << "an empty container is itself";
}

TEST_F(SUViewControllerCategoryTest, ControllersLoadTheNibNamedAfterTheirClass)
{
    UINib::registerNib("GaugeScreen", [](const std::shared_ptr<NSObject>& owner) {
        auto view = UIView::create(CGRectMake(0, 0, 100, 100));
        view->setTag(5);
        // The loader sets the owner's view, and tag 5 shows that the controller kept this view.
        std::static_pointer_cast<UIViewController>(owner)->setView(view);
        return UINib::Objects { view };
    });
    auto screen = SUViewControllerCategory::loadViewControllerFromNib<GaugeScreen>();
    EXPECT_EQ(screen->nibName(), "GaugeScreen");
    EXPECT_EQ(screen->view()->tag(), 5);
}

TEST_F(SUViewControllerCategoryTest, TheStoryboardManagerMakesScenesByName)
{
    // With only a storyboard name, the scene registered here is the one made. An unknown
    // identifier or an unknown storyboard gives null.
    UIStoryboard::registerScene("Splash", "SplashViewController", { [](UIStoryboard&) { return UIViewController::create<GaugeScreen>(); }, nullptr }, true);
    EXPECT_EQ(SUStoryboardManger::createViewControllerWithStoryboardName("Splash")->className(), "GaugeScreen");
    EXPECT_NE(SUStoryboardManger::createViewControllerWithStoryboardName("Splash", "SplashViewController"), nullptr);
    EXPECT_EQ(SUStoryboardManger::createViewControllerWithStoryboardName("Splash", "Missing"), nullptr);
    EXPECT_EQ(SUStoryboardManger::createViewControllerWithStoryboardName("Missing"), nullptr);
}

}
}
