/*
 * Static helpers the result screens share: scaling a layout distance to the view's height, pushing
 * the picker, and popping back to the gift screen.
 */
#include "redpacket/PacketRoutes.h"

#include "core/session/ZAVPageFlow.h"
#include "platform/uikit/UINavigationController.h"
#include "redpacket/SendRPListAllViewController.h"
#include "shared_utils/ui/UINavigationController+SUNavigationControllerCategory.h"

namespace kovaline {

void PacketRoutes::scaleToScreen(const std::weak_ptr<NSLayoutConstraint>& constraint, const UIView& view)
{
    if (auto distance = constraint.lock())
        distance->setConstant(view.bounds().size.height * distance->constant() / kDesignHeight);
}

void PacketRoutes::openPicker(UIViewController& screen, const std::shared_ptr<RedPaperInfo>& rpInfo)
{
    auto pageFlow = ZAVPageFlow::sharedPageflow();
    // The screen's own storyboard is preferred; without one, the page flow's main storyboard
    // supplies the scene.
    auto board = screen.storyboard() ? screen.storyboard() : pageFlow->mainStoryboard();
    auto picker = std::dynamic_pointer_cast<SendRPListAllViewController>(
        pageFlow->pushViewControllerWithName(kPickerScene, screen.navigationController(), board, true));
    if (picker)
        picker->setRpInfo(rpInfo);
}

void PacketRoutes::backToGifts(UIViewController& screen, bool animated)
{
    if (auto navigation = screen.navigationController())
        SUNavigationControllerCategory::popToViewControllerWithName(*navigation, kGiftScene, animated);
}

}
