/*
 * Drives the packet-sent screen. When the view loads, one layout constraint is scaled to the
 * screen. Before each appearance the sending animation is played as a popup over the navigation
 * controller. The three buttons route through PacketRoutes and ShareUtils.
 */
#include "redpacket/SendRedPaperResultViewController.h"

#include "core/shell/ShareUtils.h"
#include "platform/uikit/UINavigationController.h"
#include "redpacket/PacketRoutes.h"
#include "redpacket/ZAVSendRedPaperViewController.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"
#include "shared_utils/ui/UIViewController+SUViewControllerCategory.h"

using kovaline::PacketRoutes;

void SendRedPaperResultViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    // The constraint intavelOfShow is rescaled against this view by PacketRoutes.
    PacketRoutes::scaleToScreen(outlets_.intavelOfShow, *view());
}

void SendRedPaperResultViewController::viewWillAppear(bool animated)
{
    SUBaseViewController::viewWillAppear(animated);
    auto navigation = navigationController();
    // Without a navigation controller there is nothing to present over, so no animation plays.
    if (!navigation)
        return;
    auto sending = SUViewControllerCategory::loadViewControllerFromNib<ZAVSendRedPaperViewController>();
    CGRect bounds = view()->bounds();
    // The animation's view takes this screen's bounds, and the same rect starts the animation.
    sending->view()->setFrame(bounds);
    sending->setDelegate(sharedAs<SendRedPaperResultViewController>());
    SUPopupViewController::presentPopupViewController(navigation, sending, SUPopupViewController::AnimationType::Fade);
    sending->showAnimation(bounds);
}

void SendRedPaperResultViewController::onContinueClicked(UIControl&)
{
    PacketRoutes::openPicker(*this, rpInfo_);
}

void SendRedPaperResultViewController::onCloseClicked(UIControl&)
{
    PacketRoutes::backToGifts(*this, true);
}

void SendRedPaperResultViewController::onShowClicked(UIControl&)
{
    // Shares with a null image and no text, and ignores whether the share succeeded.
    ShareUtils::shareWithImage(nullptr, std::nullopt, sharedAs<UIViewController>(), [](bool) { });
}
