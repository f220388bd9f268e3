/*
 * Closes the registration form when it is the root of a presented stack, and sends users who
 * already have an account on to the login screen once it has closed.
 */
#include "account/PopRegisterViewController.h"

#include "core/session/ZAVPageFlow.h"
#include "platform/uikit/UINavigationController.h"

namespace {

constexpr size_t kStackWithThisAlone = 2;

}

void PopRegisterViewController::backButtonClicked()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    // A stack of one holds this screen alone, so the whole stack is dismissed; two or more pop
    // just this screen.
    if (navigation->viewControllers().size() < kStackWithThisAlone)
        navigation->dismissViewControllerAnimated(true);
    else
        navigation->popViewControllerAnimated(true);
}

void PopRegisterViewController::onLoginExistClicked()
{
    backButtonClicked();
    ZAVPageFlow::sharedPageflow()->showThridPartLogin();
}
