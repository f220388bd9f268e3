#include "redpacket/SendRedPaperResultViewController.h"

#include "core/shell/ShareUtils.h"
#include "redpacket/PacketRoutes.h"

using kovaline::PacketRoutes;

void SendRedPaperResultViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    PacketRoutes::scaleToScreen(outlets_.intavelOfShow, *view());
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
    ShareUtils::shareWithImage(nullptr, std::nullopt, std::static_pointer_cast<UIViewController>(shared_from_this()), [](bool) { });
}
