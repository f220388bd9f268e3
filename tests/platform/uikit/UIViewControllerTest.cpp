/*
 * Checks controller view loading, window roots, navigation, tabs, modal presentation, storyboards
 * and application launch by logging lifecycle messages to one shared journal and comparing their
 * order. LoggingController writes each lifecycle step under its name and refuses one segue;
 * JournalingDelegate writes the application's state changes. The fixture clears the journal before
 * each test, and showInWindow puts a controller on screen as a window's root. Some tests clear the
 * journal again after setup so that only the steps under test are compared. Storyboard scenes and
 * segues are registered by name before the storyboard is loaded.
 */
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/PlatformTest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace kovaline {
namespace {

// Shared by the logging controllers, the application delegate and the storyboard factories, none
// of which can reach the fixture; SetUp clears it so each test starts empty.
std::vector<std::string> journal;

class LoggingController : public UIViewController {
public:
    std::string name = "screen";
    void loadView() override
    {
        journal.push_back(name + " loadView");
        // Calling the base keeps the default view creation, which the first-use test relies on
        // when it reads view().
        UIViewController::loadView();
    }
    void viewDidLoad() override { journal.push_back(name + " viewDidLoad"); }
    void viewWillAppear(bool) override { journal.push_back(name + " willAppear"); }
    void viewDidAppear(bool) override { journal.push_back(name + " didAppear"); }
    void viewWillDisappear(bool) override { journal.push_back(name + " willDisappear"); }
    void viewDidDisappear(bool) override { journal.push_back(name + " didDisappear"); }
    bool shouldPerformSegueWithIdentifier(const std::string& identifier, const std::shared_ptr<NSObject>&) override
    {
        // Refuses only the segue named "refused", which the storyboard test triggers to see
        // nothing happen.
        return identifier != "refused";
    }
    void prepareForSegue(UIStoryboardSegue& segue, const std::shared_ptr<NSObject>&) override
    {
        journal.push_back(name + " prepare " + segue.identifier());
    }
};

std::shared_ptr<LoggingController> screenNamed(const std::string& name)
{
    auto controller = UIViewController::create<LoggingController>();
    controller->name = name;
    return controller;
}

class UIViewControllerTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        journal.clear();
    }

    // Builds a 320 × 568 window with the given root and makes it key and visible.
    std::shared_ptr<UIWindow> showInWindow(const std::shared_ptr<UIViewController>& root)
    {
        auto window = UIView::create<UIWindow>(CGRectMake(0, 0, 320, 568));
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        return window;
    }
};

TEST_F(UIViewControllerTest, TheViewLoadsOnceOnFirstUse)
{
    auto screen = screenNamed("a");
    EXPECT_FALSE(screen->isViewLoaded());
    auto view = screen->view();
    // The view loads lazily on the first view() call. A second call returns the same view, and the
    // journal shows one loadView and one viewDidLoad.
    EXPECT_EQ(screen->view(), view);
    EXPECT_EQ(view->viewController(), screen);
    EXPECT_EQ(journal, (std::vector<std::string> { "a loadView", "a viewDidLoad" }));
}

TEST_F(UIViewControllerTest, AWindowShowsItsRootAndBecomesKey)
{
    auto root = screenNamed("root");
    auto window = showInWindow(root);
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(UIApplication::sharedApplication()->windows(), std::vector { window });
    EXPECT_EQ(root->view()->superview(), window);
    EXPECT_EQ(journal, (std::vector<std::string> { "root loadView", "root viewDidLoad", "root willAppear", "root didAppear" }));
}

TEST_F(UIViewControllerTest, NavigationMovesAppearanceBetweenTops)
{
    auto first = screenNamed("first");
    auto second = screenNamed("second");
    auto navigation = UINavigationController::createWithRootViewController(first);
    showInWindow(navigation);
    // Clears the launch's messages so the journal holds only the push and the pops.
    journal.clear();

    navigation->pushViewController(second, true);
    EXPECT_EQ(second->navigationController(), navigation);
    EXPECT_EQ(navigation->popViewControllerAnimated(true), second);
    EXPECT_EQ(navigation->popViewControllerAnimated(true), nullptr) << "the root stays";
    EXPECT_EQ(second->parentViewController(), nullptr);
    // The first screen disappears before the second is even loaded; on the pop, the second
    // disappears before the first reappears.
    EXPECT_EQ(journal, (std::vector<std::string> {
                           "first willDisappear", "first didDisappear", "second loadView", "second viewDidLoad",
                           "second willAppear", "second didAppear", "second willDisappear", "second didDisappear",
                           "first willAppear", "first didAppear" }));

    auto third = screenNamed("third");
    navigation->setViewControllers({ first, second, third }, false);
    // The popped controllers come back in stack order, bottom to top. After that, third is no
    // longer on the stack, so popping to it pops nothing.
    EXPECT_EQ(navigation->popToRootViewControllerAnimated(false), (std::vector<std::shared_ptr<UIViewController>> { second, third }));
    EXPECT_TRUE(navigation->popToViewController(third, false).empty());
}

// Lays a view over its navigation's content as it is about to appear, as a popup presented then
// does.
class OverlayingController : public UIViewController {
public:
    std::shared_ptr<UIView> overlay = UIView::create(CGRectMake(0, 0, 10, 10));
    // Relies on navigationController() being set by the time the pushed screen is about to appear.
    void viewWillAppear(bool) override { navigationController()->view()->addSubview(overlay); }
};

TEST_F(UIViewControllerTest, AViewLaidOverTheContentAsAScreenIsAboutToAppearStaysOverIt)
{
    auto first = screenNamed("first");
    auto navigation = UINavigationController::createWithRootViewController(first);
    showInWindow(navigation);
    auto overlaying = UIViewController::create<OverlayingController>();

    navigation->pushViewController(overlaying, true);
    // The pushed screen's view goes below the overlay added during its viewWillAppear rather than
    // on top of it.
    EXPECT_EQ(navigation->view()->subviews(), (std::vector { overlaying->view(), overlaying->overlay }));
    navigation->popViewControllerAnimated(true);
    EXPECT_EQ(navigation->view()->subviews(), (std::vector { first->view(), overlaying->overlay }))
        << "the screen beneath comes back in the content's place";
}

class RefusingTabs : public UITabBarControllerDelegate {
public:
    bool tabBarControllerShouldSelectViewController(UITabBarController&, UIViewController& chosen) override
    {
        // Refuses any navigation controller, judged by class name, so the settings tab is refused
        // when a user picks it.
        return chosen.className() != "UINavigationController";
    }
};

TEST_F(UIViewControllerTest, TabsAskTheDelegateOnlyForTheUsersChoice)
{
    auto tabs = UIViewController::create<UITabBarController>();
    auto delegate = std::make_shared<RefusingTabs>();
    tabs->setDelegate(delegate);
    auto home = screenNamed("home");
    auto settings = UINavigationController::createWithRootViewController(screenNamed("settings"));
    tabs->setViewControllers({ home, settings });
    showInWindow(tabs);

    // A user's choice asks the delegate and is refused, while setSelectedIndex in code skips the
    // delegate, switches to settings and takes home off screen.
    EXPECT_FALSE(tabs->selectTabByUser(1));
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    tabs->setSelectedIndex(1);
    EXPECT_EQ(tabs->selectedViewController(), settings);
    EXPECT_EQ(home->tabBarController(), tabs);
    EXPECT_FALSE(home->isViewOnScreen());
}

TEST_F(UIViewControllerTest, PresentationRunsCompletionsOnTheRunLoopAndRefusesASecond)
{
    auto root = UINavigationController::createWithRootViewController(screenNamed("root"));
    showInWindow(root);
    auto modal = screenNamed("modal");
    std::vector<std::string> completions;

    root->topViewController()->presentViewController(modal, true, [&] { completions.push_back("presented"); });
    // The completion waits for the run loop, not for presentViewController to return.
    EXPECT_TRUE(completions.empty());
    runUntilIdle();
    EXPECT_EQ(completions, std::vector<std::string> { "presented" });
    EXPECT_EQ(modal->presentingViewController(), root) << "the outermost container presents";
    // The presented controller is still reachable from the top screen that asked for it.
    EXPECT_EQ(root->topViewController()->presentedViewController(), modal);
    EXPECT_TRUE(modal->isViewOnScreen());

    // With modal still shown, this second presentation is refused: its completion does not run,
    // and after the dismissal nothing is left presented.
    root->presentViewController(screenNamed("other"), false, [&] { completions.push_back("other"); });
    modal->dismissViewControllerAnimated(true, [&] { completions.push_back("dismissed"); });
    runUntilIdle();
    EXPECT_EQ(completions, (std::vector<std::string> { "presented", "dismissed" }));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_FALSE(modal->isViewOnScreen());
}

// A presented controller covers the window: the screen beneath disappears while it is shown
// and appears again when it is dismissed, as after a pop.
TEST_F(UIViewControllerTest, PresentationMovesAppearanceAwayFromTheScreenBeneathAndBack)
{
    auto root = UINavigationController::createWithRootViewController(screenNamed("root"));
    showInWindow(root);
    auto modal = screenNamed("modal");
    journal.clear();

    root->topViewController()->presentViewController(modal, false);
    // Only logging screens write, so "root" is the navigation's top screen. Both will-messages
    // come before either did-message, and modal's comes first each time, whether it is shown or
    // dismissed.
    EXPECT_EQ(journal, (std::vector<std::string> { "modal loadView", "modal viewDidLoad", "modal willAppear",
                           "root willDisappear", "modal didAppear", "root didDisappear" }));
    journal.clear();
    modal->dismissViewControllerAnimated(false);
    EXPECT_EQ(journal, (std::vector<std::string> { "modal willDisappear", "root willAppear", "modal didDisappear", "root didAppear" }));
}

TEST_F(UIViewControllerTest, StoryboardsBuildScenesAndPerformSegues)
{
    // The final true marks Start as the storyboard's initial scene; its factory builds First
    // through the same storyboard, wrapped in a navigation.
    UIStoryboard::registerScene("Test", "Start", { [](UIStoryboard& storyboard) {
        return UINavigationController::createWithRootViewController(storyboard.instantiateViewControllerWithIdentifier("First"));
    }, nullptr }, true);
    // The second function gives First its view, a tagged 320 × 568 view set on the owner, which
    // the tag check below reads back.
    UIStoryboard::registerScene("Test", "First", { [](UIStoryboard&) { return screenNamed("first"); }, [](UIViewController& owner) {
        auto view = UIView::create(CGRectMake(0, 0, 320, 568));
        view->setTag(42);
        owner.setView(view);
    } });
    UIStoryboard::registerScene("Test", "Second", { [](UIStoryboard&) { return screenNamed("second"); }, nullptr });
    // Both segues push Second from First; they differ only in whether the source's
    // shouldPerformSegueWithIdentifier lets them run.
    UIStoryboard::registerSegue("Test", "First", "next", "Second", UIStoryboardSegue::Kind::Push);
    UIStoryboard::registerSegue("Test", "First", "refused", "Second", UIStoryboardSegue::Kind::Push);

    EXPECT_EQ(UIStoryboard::storyboardWithName("Missing"), nullptr);
    auto storyboard = UIStoryboard::storyboardWithName("Test");
    EXPECT_EQ(storyboard->instantiateViewControllerWithIdentifier("Unknown"), nullptr);
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(storyboard->instantiateInitialViewController());
    ASSERT_NE(navigation, nullptr);
    auto first = navigation->topViewController();
    EXPECT_EQ(first->view()->tag(), 42);
    EXPECT_EQ(first->sceneIdentifier(), "First");

    // Refused by shouldPerformSegueWithIdentifier, this leaves the stack at one and logs no
    // prepare, so the count below holds only the one from next.
    first->triggerSegueWithIdentifier("refused", nullptr);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    first->triggerSegueWithIdentifier("next", nullptr);
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->topViewController()->storyboard()->name(), "Test");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "first prepare next"), 1);
}

class JournalingDelegate : public UIApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(UIApplication&, const nlohmann::json&) override
    {
        // Records whether the window and its root already exist when launch calls the delegate.
        journal.push_back(window() && window()->rootViewController() ? "launched with window" : "launched");
        return true;
    }
    void applicationWillResignActive(UIApplication&) override { journal.push_back("resign"); }
    void applicationDidEnterBackground(UIApplication&) override { journal.push_back("background"); }
    void applicationWillEnterForeground(UIApplication&) override { journal.push_back("foreground"); }
    void applicationDidBecomeActive(UIApplication&) override { journal.push_back("active"); }
};

TEST_F(UIViewControllerTest, TheApplicationCallsItsDelegateInThePlatformsOrder)
{
    UIStoryboard::registerScene("Launch", "Root", { [](UIStoryboard&) { return screenNamed("root"); }, nullptr }, true);
    auto app = UIApplication::sharedApplication();
    app->launch(std::make_shared<JournalingDelegate>(), "Launch");
    app->resignActive();
    app->becomeActive();
    app->enterBackground();
    app->enterForeground();
    // Launch builds the window before calling the delegate, then shows the root and becomes
    // active. enterBackground from the active state resigns first, and enterForeground becomes
    // active again after it.
    EXPECT_EQ(journal, (std::vector<std::string> { "launched with window", "root loadView", "root viewDidLoad", "root willAppear",
                           "root didAppear", "active", "resign", "active", "resign", "background", "foreground", "active" }));
    EXPECT_TRUE(app->delegate()->window()->isKeyWindow());
    EXPECT_EQ(app->applicationState(), UIApplicationState::Active);
}

}
}
