/*
 * Opens the gesture screen in change mode from the list's first row only, then pops to the root
 * without animation.
 */
#include "account/VerifyPwdViewController.h"

#include "core/session/ZAVPageFlow.h"
#include "platform/uikit/UINavigationController.h"

void VerifyPwdViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    if (indexPath.section != 0 || indexPath.row != 0)
        return;
    ZAVPageFlow::sharedPageflow()->showSetGesture(false);
    if (auto navigation = navigationController())
        navigation->popToRootViewControllerAnimated(false);
}
