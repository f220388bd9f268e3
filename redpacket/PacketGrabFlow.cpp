/*
 * Carries a grab of a received packet through the service request, the opening animation and the
 * push of the received detail. grab sets `grabbing_` and grabbed clears it when the reply arrives.
 * A success keeps the packet and its result in `packet_` and `rushResult_` for
 * didFinishGetRedPaperAnimation, which this flow receives as the opening popup's delegate. The
 * presenter and the navigation are asked of `places_` on each use.
 */
#include "redpacket/PacketGrabFlow.h"

#include "account/AccountRules.h"
#include "core/api/ZAVApi.h"
#include "core/session/HeldBankSpend.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/uikit/UIStoryboard.h"
#include "redpacket/GetRedPaperViewController.h"
#include "redpacket/ReceivedPacketDetail.h"
#include "redpacket/ZAVGetRedPaperViewController.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"
#include "shared_utils/ui/UIViewController+SUViewControllerCategory.h"

namespace kovaline {

std::shared_ptr<PacketGrabFlow> PacketGrabFlow::create(PlacesSource places)
{
    auto grab = std::make_shared<PacketGrabFlow>();
    grab->places_ = std::move(places);
    return grab;
}

void PacketGrabFlow::grab(const std::shared_ptr<ZAVRedPaper>& packet)
{
    if (grabbing_ || !packet)
        return;
    grabbing_ = true;
    std::weak_ptr<PacketGrabFlow> weakSelf = sharedAs<PacketGrabFlow>();
    // A packet without an id is sent with an empty one. The reply holds this flow weakly and the
    // packet strongly.
    std::make_shared<ZAVApi>()->rush_red_paper(packet->lid().value_or(""), false, ZAVApi::kGrabPassword,
        [weakSelf, packet](int32_t code, const std::optional<std::string>& message, std::shared_ptr<ZAVRushResult> result) {
            if (auto owner = weakSelf.lock())
                owner->grabbed(packet, code, message, result);
        });
}

void PacketGrabFlow::grabbed(const std::shared_ptr<ZAVRedPaper>& packet, int32_t code, const std::optional<std::string>& message,
    const std::shared_ptr<ZAVRushResult>& result)
{
    // Cleared first, so a later tap can grab again whatever the reply was.
    grabbing_ = false;
    GetRedPaperViewController::dismiss();
    // Codes below 1 are refusals. kExpiredCode (-228) is one of them, so its text is shown before
    // the expired detail is pushed without a result.
    if (code < 1) {
        AccountRules::showOverTabs(message);
        if (code == kExpiredCode)
            openDetail(packet, nullptr, true);
        return;
    }
    // The count and state change on the shared packet object itself, so every holder of that
    // object sees the grab.
    packet->setReceiveNum(packet->receiveNum() + 1);
    packet->setState(ZAVRedPaper::kStateGrabbed);
    packet_ = packet;
    rushResult_ = result;
    playOpening();
    HeldBankSpend::reload();
}

void PacketGrabFlow::playOpening()
{
    auto presenter = places_().presenter;
    // Without a presenter no animation plays, so didFinishGetRedPaperAnimation never runs and no
    // detail is pushed for this grab.
    if (!presenter)
        return;
    auto opening = SUViewControllerCategory::loadViewControllerFromNib<ZAVGetRedPaperViewController>();
    CGRect bounds = presenter->view()->bounds();
    opening->view()->setFrame(bounds);
    opening->setDelegate(std::static_pointer_cast<ZAVGetRedPaperAnimationDelegate>(sharedAs<PacketGrabFlow>()));
    SUPopupViewController::presentPopupViewController(presenter, opening, SUPopupViewController::AnimationType::Fade);
    // The animation starts only after the popup is presented, in the same bounds its view was
    // given.
    opening->showAnimation(bounds);
}

void PacketGrabFlow::didFinishGetRedPaperAnimation()
{
    openDetail(packet_, rushResult_, false);
}

void PacketGrabFlow::openDetail(const std::shared_ptr<ZAVRedPaper>& packet, const std::shared_ptr<ZAVRushResult>& result, bool isExpired)
{
    auto navigation = places_().navigation;
    auto board = ZAVPageFlow::sharedPageflow()->mainStoryboard();
    // Without a navigation or a storyboard no scene is made. A scene that is not a
    // ReceivedPacketDetail, or a null packet, pushes nothing.
    auto controller = navigation && board ? board->instantiateViewControllerWithIdentifier(kDetailScene) : nullptr;
    auto detail = std::dynamic_pointer_cast<ReceivedPacketDetail>(controller);
    if (!detail || !packet)
        return;
    detail->setRedPaper(packet);
    if (result)
        detail->setRushResult(result);
    if (isExpired)
        detail->setIsExpired(true);
    navigation->pushViewController(controller, true);
}

}
