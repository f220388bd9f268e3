/*
 * Gives each test a key window whose root controller hosts the views under test, and empties every
 * window afterwards. Text is found by searching windows from the highest level down, and each view
 * tree from its last subview.
 */
#include "tests/support/WindowTest.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"

#include <algorithm>

namespace kovaline {
namespace {

void clearViews(UIView& view)
{
    // Iterates a copy, as removing a subview changes the list it came from.
    for (const auto& subview : std::vector(view.subviews())) {
        clearViews(*subview);
        subview->removeFromSuperview();
    }
}

std::shared_ptr<UIView> frontmostWithText(const std::shared_ptr<UIView>& view, const std::string& text)
{
    // Hidden or nearly transparent views are skipped with their whole subtree.
    if (view->isHidden() || view->alpha() < 0.01)
        return nullptr;
    const auto& subviews = view->subviews();
    // Later subviews draw on top, so they are searched first, and children before their parent.
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
        if (auto found = frontmostWithText(*it, text))
            return found;
    }
    return view->accessibilityLabel() == text ? view : nullptr;
}

}

void WindowTest::SetUp()
{
    PlatformTest::SetUp();
    window = UIView::create<UIWindow>(UIScreen::mainScreen().bounds());
    window->setRootViewController(UIViewController::create());
    window->makeKeyAndVisible();
}

void WindowTest::TearDown()
{
    for (const auto& shown : UIApplication::sharedApplication()->windows())
        clearViews(*shown);
    PlatformTest::TearDown();
}

std::shared_ptr<UIView> WindowTest::rootView() const
{
    return window->rootViewController()->view();
}

void WindowTest::show(const std::shared_ptr<UIView>& view)
{
    rootView()->addSubview(view);
    runUntilIdle();
}

}

namespace kovaline {

std::shared_ptr<UIView> WindowTest::findText(const std::string& text) const
{
    auto windows = UIApplication::sharedApplication()->windows();
    // Reversing before the stable sort keeps later windows first among those of equal level.
    std::reverse(windows.begin(), windows.end());
    std::stable_sort(windows.begin(), windows.end(),
        [](const auto& a, const auto& b) { return a->windowLevel() > b->windowLevel(); });
    for (const auto& shown : windows) {
        if (auto found = frontmostWithText(shown, text))
            return found;
    }
    return nullptr;
}

bool WindowTest::tapText(const std::string& text)
{
    auto view = findText(text);
    // Views outside the key window are not tapped.
    if (!view || !view->window() || !view->window()->isKeyWindow())
        return false;
    CGRect bounds = view->bounds();
    // Taps the middle of the view in window coordinates, e.g. (50, 20) in bounds of 100 by 40.
    return screen.tapPoint(view->convertPointToView(CGPointMake(CGRectGetMidX(bounds), CGRectGetMidY(bounds)), view->window().get()));
}

}
