/*
 * Checks SharedUtilsTabBarController with its own SharedUtilsTabBar. The bar replaces the platform
 * tab bar's buttons, and the controller acts as the bar's delegate, so taps on items and selection
 * changes made on the controller keep both selections matched. The controller's own delegate can
 * still refuse a tab. A second tap on a selected navigation tab pops it to its root, and setting a
 * new bar detaches the old one.
 */
#include "platform/uikit/UINavigationController.h"
#include "shared_utils/ui/SharedUtilsTabBarController.h"
#include "tests/support/WindowTest.h"

namespace kovaline {
namespace {

// Refuses the tabs it is told to.
class TabGuard : public UITabBarControllerDelegate {
public:
    bool tabBarControllerShouldSelectViewController(UITabBarController&, UIViewController& controller) override
    {
        // Compares addresses, so only the controller given in refused is turned down; null refuses
        // none.
        return &controller != refused;
    }

    UIViewController* refused = nullptr;
};

std::shared_ptr<SharedUtilsTabBar> barWithItems(std::size_t count)
{
    // Each item is a default-made SharedUtilsTabItem, and the bar is not yet on screen.
    auto bar = UIView::create<SharedUtilsTabBar>();
    std::vector<std::shared_ptr<SharedUtilsTabItem>> items;
    for (std::size_t i = 0; i < count; ++i)
        items.push_back(std::make_shared<SharedUtilsTabItem>());
    bar->setItems(items);
    return bar;
}

// Three tabs, the middle one a navigation controller, under a bar of three items, on screen.
class SharedUtilsTabBarControllerTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        navigation = UINavigationController::createWithRootViewController(UIViewController::create());
        tabs->setViewControllers({ UIViewController::create(), navigation, UIViewController::create() });
        tabs->setSuTabBar(bar);
        window->setRootViewController(tabs);
        // Laying out once here lets the tests compare the bar's frame with the platform bar's
        // bounds and tap items at once.
        window->layoutIfNeeded();
    }

    std::shared_ptr<SharedUtilsTabItem> item(std::size_t index) const { return bar->items()[index]; }
    // Taps go to each item's control through the screen driver; false means the tap did not land.
    bool tapTab(std::size_t index) { return screen.tapView(item(index)->itemControl()); }
    // Collects the state of every item in order, so a whole selection is compared in one
    // expectation.
    std::vector<std::uint64_t> states() const
    {
        std::vector<std::uint64_t> found;
        for (const auto& entry : bar->items())
            found.push_back(entry->state());
        return found;
    }

    std::shared_ptr<SharedUtilsTabBarController> tabs = UIViewController::create<SharedUtilsTabBarController>();
    std::shared_ptr<SharedUtilsTabBar> bar = barWithItems(3);
    std::shared_ptr<UINavigationController> navigation;
};

constexpr std::uint64_t kOff = SharedUtilsTabItem::kStateNormal;
constexpr std::uint64_t kOn = SharedUtilsTabItem::kStateSelected;

TEST_F(SharedUtilsTabBarControllerTest, TheBarLiesOverThePlatformBarInPlaceOfItsButtons)
{
    auto platformBar = tabs->tabBar();
    EXPECT_EQ(bar->superview(), platformBar);
    // After placement the platform bar holds only the new bar, no platform button "tab:0" can be
    // found, and the first tab starts selected.
    EXPECT_EQ(platformBar->subviews(), std::vector<std::shared_ptr<UIView>> { bar }) << "the platform's tab buttons went";
    EXPECT_EQ(bar->frame(), platformBar->bounds());
    EXPECT_FALSE(platformBar->isTranslucent());
    EXPECT_EQ(screen.find("tab:0"), nullptr);
    EXPECT_EQ(states(), (std::vector { kOn, kOff, kOff }));
    EXPECT_EQ(bar->delegate(), tabs);
}

TEST_F(SharedUtilsTabBarControllerTest, TapsAndTheControllerKeepBothSelectionsInStep)
{
    ASSERT_TRUE(tapTab(2));
    EXPECT_EQ(tabs->selectedIndex(), 2u);
    EXPECT_EQ(states(), (std::vector { kOff, kOff, kOn }));

    // Selecting by index, or by controller, on the controller side also moves the bar's selected
    // item.
    tabs->setSelectedIndex(1);
    EXPECT_EQ(bar->selectItem(), item(1));
    EXPECT_EQ(states(), (std::vector { kOff, kOn, kOff }));

    tabs->setSelectedViewController(tabs->viewControllers()[0]);
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_EQ(states(), (std::vector { kOn, kOff, kOff }));
}

TEST_F(SharedUtilsTabBarControllerTest, ASecondTapOnTheSelectedTabTakesItsNavigationBackToTheRoot)
{
    ASSERT_TRUE(tapTab(1));
    navigation->pushViewController(UIViewController::create(), false);
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    // A second tap on the already-selected navigation tab pops it back to its root. runFor(1)
    // gives the pop time to finish, and the tab stays selected.
    ASSERT_TRUE(tapTab(1));
    runFor(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(tabs->selectedIndex(), 1u);
}

TEST_F(SharedUtilsTabBarControllerTest, TheControllersDelegateMayRefuseATab)
{
    auto guard = std::make_shared<TabGuard>();
    guard->refused = tabs->viewControllers()[2].get();
    tabs->setDelegate(guard);
    // The refused tap lands but changes nothing in either the controller or the bar. A later tap
    // on an allowed tab goes through.
    ASSERT_TRUE(tapTab(2));
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_EQ(states(), (std::vector { kOn, kOff, kOff }));
    ASSERT_TRUE(tapTab(1));
    EXPECT_EQ(tabs->selectedIndex(), 1u);
}

TEST_F(SharedUtilsTabBarControllerTest, ANewBarTakesThePlaceOfTheOld)
{
    tabs->setSelectedIndex(2);
    auto next = barWithItems(3);
    // The old bar leaves the platform bar and loses the controller as its delegate. The new bar
    // picks up the current selection, index 2, and after running until idle its taps select tabs.
    tabs->setSuTabBar(next);
    EXPECT_EQ(bar->superview(), nullptr);
    EXPECT_EQ(bar->delegate(), nullptr);
    EXPECT_EQ(next->superview(), tabs->tabBar());
    EXPECT_EQ(next->selectItem(), next->items()[2]);
    runUntilIdle();
    ASSERT_TRUE(screen.tapView(next->items()[0]->itemControl()));
    EXPECT_EQ(tabs->selectedIndex(), 0u);
}

}
}
