#include "tests/support/WindowTest.h"

#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"

namespace kovaline {

void WindowTest::SetUp()
{
    PlatformTest::SetUp();
    window = UIView::create<UIWindow>(UIScreen::mainScreen().bounds());
    window->setRootViewController(UIViewController::create());
    window->makeKeyAndVisible();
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
