/*
 * Tests the SUNavigationControllerCategory free functions that replace, push or pop view
 * controllers in a UINavigationController's stack, matching by instance, exact class or class
 * name. Every test starts from the stack home, lowerDetail, upperDetail. Both detail screens share
 * DetailScreen, so the tests can tell whether a function acts on the lowest match or the topmost
 * one.
 */
#include "shared_utils/ui/UINavigationController+SUNavigationControllerCategory.h"
#include "tests/support/PlatformTest.h"

namespace kovaline {
namespace {

using namespace SUNavigationControllerCategory;

// Empty subclasses give distinct class types and names to match against; SpecialDetailScreen
// derives from DetailScreen so the tests can check that class matching is exact.
class HomeScreen : public UIViewController {
};
class DetailScreen : public UIViewController {
};
class SpecialDetailScreen : public DetailScreen {
};

class SUNavigationControllerCategoryTest : public PlatformTest {
public:
    void SetUp() override
    {
        PlatformTest::SetUp();
        resetStack();
    }

    // Sets the stack without animation; each case calls this again so earlier replacements do not
    // carry over.
    void resetStack() { navigation->setViewControllers({ home, lowerDetail, upperDetail }, false); }

    std::shared_ptr<UINavigationController> navigation = UIViewController::create<UINavigationController>();
    std::shared_ptr<UIViewController> home = UIViewController::create<HomeScreen>();
    std::shared_ptr<UIViewController> lowerDetail = UIViewController::create<DetailScreen>();
    std::shared_ptr<UIViewController> upperDetail = UIViewController::create<DetailScreen>();
    // fresh is the controller that every replacement or push puts into the stack.
    std::shared_ptr<UIViewController> fresh = UIViewController::create();
};

TEST_F(SUNavigationControllerCategoryTest, ReplacingChangesTheLowestMatchOnly)
{
    struct Case {
        const char* name;
        std::function<Stack(SUNavigationControllerCategoryTest&)> replace;
        size_t replacedIndex;
    };
    // By instance only upperDetail matches, at index 2; by class or by name both detail screens
    // match, and the lowest one, at index 1, is replaced; by name, HomeScreen at index 0 is
    // replaced rather than pushed.
    const Case cases[] = {
        { "by instance", [](auto& t) { return replaceViewController(*t.navigation, t.upperDetail, t.fresh, false); }, 2 },
        { "by class", [](auto& t) { return replaceViewControllerWithClass<DetailScreen>(*t.navigation, t.fresh, false); }, 1 },
        { "by name", [](auto& t) { return replaceViewControllerWithName(*t.navigation, "DetailScreen", t.fresh, false); }, 1 },
        { "push variant by name", [](auto& t) { return replaceOrPushViewControllerWithName(*t.navigation, "HomeScreen", t.fresh, false); }, 0 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        resetStack();
        Stack expected { home, lowerDetail, upperDetail };
        expected[test.replacedIndex] = fresh;
        // The returned stack and the navigation controller's actual stack must both equal the
        // expected one.
        EXPECT_EQ(test.replace(*this), expected);
        EXPECT_EQ(navigation->viewControllers(), expected);
    }
}

TEST_F(SUNavigationControllerCategoryTest, NoMatchKeepsTheStackOrPushes)
{
    auto stranger = UIViewController::create();
    Stack unchanged { home, lowerDetail, upperDetail };
    EXPECT_EQ(replaceViewController(*navigation, stranger, fresh, false), unchanged);
    EXPECT_EQ(replaceViewControllerWithClass<SpecialDetailScreen>(*navigation, fresh, false), unchanged);
    // Not even the base UIViewController matches, because class matching is exact rather than by
    // inheritance.
    EXPECT_EQ(replaceViewControllerWithClass<UIViewController>(*navigation, fresh, false), unchanged) << "subclasses do not match";

    Stack pushed { home, lowerDetail, upperDetail, fresh };
    // With no match, replaceOrPushViewController appends fresh on top instead of leaving the stack
    // unchanged.
    EXPECT_EQ(replaceOrPushViewController(*navigation, stranger, fresh, false), pushed);
}

TEST_F(SUNavigationControllerCategoryTest, PoppingGoesToTheTopmostMatch)
{
    // The stack becomes home, lowerDetail, upperDetail, fresh; popping to DetailScreen stops at
    // upperDetail, the topmost match, so only fresh is popped.
    navigation->pushViewController(fresh, false);
    auto popped = popToViewControllerWithClass<DetailScreen>(*navigation, false);
    ASSERT_TRUE(popped);
    EXPECT_EQ(*popped, Stack { fresh });
    EXPECT_EQ(navigation->topViewController(), upperDetail);

    // "Home" is only part of the name HomeScreen, yet it matches, so name popping pops lowerDetail
    // and upperDetail to reach home.
    EXPECT_EQ(popToViewControllerWithName(*navigation, "Home", false), (Stack { lowerDetail, upperDetail })) << "a fragment of the name";
    // With no match, popping by name or by class returns nullopt rather than an empty stack.
    EXPECT_EQ(popToViewControllerWithName(*navigation, "Settings", false), std::nullopt);
    EXPECT_EQ(popToViewControllerWithClass<SpecialDetailScreen>(*navigation, false), std::nullopt);
}

}
}
