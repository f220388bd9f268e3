/*
 * Makes a window of the main screen's bounds, adds the view, makes the window key and visible and
 * returns it.
 */
#include "tests/support/KeyWindow.h"

#include "platform/uikit/UIScreen.h"

namespace kovaline {

std::shared_ptr<UIWindow> showInKeyWindow(const std::shared_ptr<UIView>& view)
{
    auto window = UIView::create<UIWindow>(UIScreen::mainScreen().bounds());
    window->addSubview(view);
    window->makeKeyAndVisible();
    return window;
}

}
