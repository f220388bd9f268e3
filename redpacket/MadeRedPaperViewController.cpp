/*
 * Fills the made-packet screen's result line from the packet kept in `rpInfo_`, and routes its two
 * buttons. One shares the packet's link and returns to the gifts screen once shared. The other
 * opens the friend picker with the packet.
 */
#include "redpacket/MadeRedPaperViewController.h"

#include "core/api/ZAVApiUtil.h"
#include "core/shell/ShareUtils.h"
#include "redpacket/PacketRoutes.h"

#include <fmt/format.h>

using kovaline::PacketRoutes;

void MadeRedPaperViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    PacketRoutes::scaleToScreen(outlets_.intavelOfShow, *view());
    // The packet may have been set before the view loaded, when setRpInfo stored it without
    // filling the label; this call fills the label now.
    setRpInfo(rpInfo_);
}

void MadeRedPaperViewController::setRpInfo(std::shared_ptr<RedPaperInfo> rpInfo)
{
    rpInfo_ = std::move(rpInfo);
    if (!isViewLoaded() || !rpInfo_)
        return;
    if (auto label = outlets_.lblRPResult.lock())
        label->setText(fmt::format(kResultFormat, ZAVApiUtil::getFlowStringWithKFlow(rpInfo_->size()), rpInfo_->count()));
}

void MadeRedPaperViewController::onShowClicked(UIControl&)
{
    if (!rpInfo_)
        return;
    std::weak_ptr<MadeRedPaperViewController> weakSelf = sharedAs<MadeRedPaperViewController>();
    // The share callback holds the screen only weakly; if the screen is gone or the share did not
    // complete, nothing navigates.
    ShareUtils::shareRedPaperId(rpInfo_->rpId(), rpInfo_->count(), rpInfo_->size(), weakSelf, [weakSelf](bool shared) {
        auto screen = weakSelf.lock();
        if (shared && screen)
            PacketRoutes::backToGifts(*screen, false);
    });
}

void MadeRedPaperViewController::onSendClicked(UIControl&)
{
    PacketRoutes::openPicker(*this, rpInfo_);
}
