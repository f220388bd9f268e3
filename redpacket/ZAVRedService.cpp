#include "redpacket/ZAVRedService.h"

#include "account/AccountRules.h"
#include "core/api/ZAVApi.h"
#include "core/model/ZAVFlowBank.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "core/session/HeldBankSpend.h"
#include "platform/foundation/NSLog.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIWindow.h"
#include "redpacket/GetRedPaperViewController.h"
#include "redpacket/ReceivedPacketDetail.h"
#include "redpacket/ZAVGetRedPaperViewController.h"
#include "shared_utils/log/SULog.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"
#include "shared_utils/ui/UIViewController+SUViewControllerCategory.h"

namespace {

using SUPopupViewController::AnimationType;

constexpr int32_t kDebugLevel = 1;
constexpr const char* kCheckTag = "ZAVRedService (-[ZAVRedService onCheckRedPaper])";
// The text the client never sends in place of a grab password.
constexpr const char* kNoGrabPassword = "KOVA";

bool hasUserInfo()
{
    const auto& user = ZAVContext::sharedContext()->user();
    return user && user->phone() && user->event_session() && user->prd_inst_id();
}

std::shared_ptr<UINavigationController> selectedNavigation()
{
    auto tabs = ZAVPageFlow::sharedPageflow()->tabController();
    return tabs ? std::dynamic_pointer_cast<UINavigationController>(tabs->selectedViewController()) : nullptr;
}

std::shared_ptr<UIViewController> pushOnto(const std::string& scene, const std::shared_ptr<UINavigationController>& navigation)
{
    auto flow = ZAVPageFlow::sharedPageflow();
    if (!navigation)
        return nullptr;
    return flow->pushViewControllerWithName(scene, navigation, flow->mainStoryboard(), true);
}

}

std::shared_ptr<ZAVRedService> ZAVRedService::sharedService()
{
    return kovaline::sharedInstance<ZAVRedService>();
}

void ZAVRedService::onCheckRedPaper()
{
    if (!hasUserInfo()) {
        NSLog("No user info");
        return;
    }
    NSLog("onCheckRedPaper");
    auto service = sharedAs<ZAVRedService>();
    std::make_shared<ZAVApi>()->get_red_packet(
        [service](int32_t code, const std::optional<std::string>& message, std::shared_ptr<ZAVGetRedPaper> result) {
            service->checked(code, message, result);
        });
}

void ZAVRedService::checked(int32_t code, const std::optional<std::string>& message, const std::shared_ptr<ZAVGetRedPaper>& result)
{
    SULog::logLevel(kDebugLevel, kCheckTag, "ZAVRedService::{}", message.value_or("(null)"));
    if (code < 1 || !result) {
        NSLog("onCheckRedPaper error: {}", result ? "<ZAVGetRedPaper>" : "(null)");
        return;
    }
    redPapers_ = result;
    if (auto window = UIApplication::sharedApplication()->keyWindow())
        window->endEditing(true);
    bool packetsCount = !result->luckyList().empty() && ZAVContext::sharedContext()->isFullLogin();
    if (packetsCount || !result->balanceList().empty())
        showPopup();
}

void ZAVRedService::showPopup()
{
    auto flow = ZAVPageFlow::sharedPageflow();
    auto tabs = flow->tabController();
    auto board = flow->mainStoryboard();
    auto popup = board ? std::dynamic_pointer_cast<GetRedPaperViewController>(board->instantiateViewControllerWithIdentifier(kPopupScene))
                       : nullptr;
    if (!tabs || !popup)
        return;
    popup->setGetRedPaper(redPapers_);
    popup->setDelegate(std::static_pointer_cast<GetRedPaperViewControllerDelegate>(sharedAs<ZAVRedService>()));
    popup->view()->setFrame(UIScreen::mainScreen().bounds());
    SUPopupViewController::dismissPopupViewControllerWithAnimationType(tabs, AnimationType::None);
    std::weak_ptr<ZAVRedService> service = sharedAs<ZAVRedService>();
    SUPopupViewController::presentPopupViewController(tabs, popup, AnimationType::None, [service] {
        if (auto shown = service.lock())
            shown->didFinishedGetRedPaper();
    });
}

void ZAVRedService::didClickedGetRedPaper(const std::shared_ptr<ZAVRedPaper>& redPaper)
{
    if (grabbing_ || !redPaper)
        return;
    grabbing_ = true;
    auto service = sharedAs<ZAVRedService>();
    std::make_shared<ZAVApi>()->rush_red_paper(redPaper->lid().value_or(""), false, kNoGrabPassword,
        [service, redPaper](int32_t code, const std::optional<std::string>& message, std::shared_ptr<ZAVRushResult> result) {
            service->grabbed(redPaper, code, message, result);
        });
}

void ZAVRedService::grabbed(const std::shared_ptr<ZAVRedPaper>& packet, int32_t code, const std::optional<std::string>& message,
    const std::shared_ptr<ZAVRushResult>& result)
{
    grabbing_ = false;
    GetRedPaperViewController::dismiss();
    if (code >= 1) {
        packet->setReceiveNum(packet->receiveNum() + 1);
        packet->setState(ZAVRedPaper::kStateGrabbed);
        dumpRedPaper_ = packet;
        dumpRushResult_ = result;
        playOpening();
        HeldBankSpend::reload();
        return;
    }
    kovaline::AccountRules::showOverTabs(message);
    if (code == kExpiredCode)
        openDetail(packet, nullptr, true);
}

void ZAVRedService::playOpening()
{
    auto tabs = ZAVPageFlow::sharedPageflow()->tabController();
    if (!tabs)
        return;
    auto opening = SUViewControllerCategory::loadViewControllerFromNib<ZAVGetRedPaperViewController>();
    CGRect bounds = tabs->view()->bounds();
    opening->view()->setFrame(bounds);
    opening->setDelegate(std::static_pointer_cast<ZAVGetRedPaperAnimationDelegate>(sharedAs<ZAVRedService>()));
    SUPopupViewController::presentPopupViewController(tabs, opening, AnimationType::Fade);
    opening->showAnimation(bounds);
}

void ZAVRedService::didFinishGetRedPaperAnimation()
{
    openDetail(dumpRedPaper_, dumpRushResult_, false);
}

void ZAVRedService::openDetail(const std::shared_ptr<ZAVRedPaper>& packet, const std::shared_ptr<ZAVRushResult>& result, bool isExpired)
{
    auto detail = std::dynamic_pointer_cast<kovaline::ReceivedPacketDetail>(pushOnto(kDetailScene, selectedNavigation()));
    if (!detail)
        return;
    detail->setRedPaper(packet);
    if (isExpired)
        detail->setIsExpired(true);
    else
        detail->setRushResult(result);
}

void ZAVRedService::didClickedGetRedPapers()
{
    GetRedPaperViewController::dismiss();
    auto tabs = ZAVPageFlow::sharedPageflow()->tabController();
    if (!tabs)
        return;
    auto gifts = std::dynamic_pointer_cast<kovaline::PacketTabsScreen>(pushOnto(kGiftScene, tabs->getNavigationControllerByIndex(0)));
    if (gifts)
        gifts->setStartTabIndex(kReceivedTab);
}

void ZAVRedService::didFinishedGetRedPaper()
{
}

void ZAVRedService::didClickedGetFlow(const ZAVGetRedPaper::BalanceList&)
{
    GetRedPaperViewController::dismiss();
    auto tabs = ZAVPageFlow::sharedPageflow()->tabController();
    if (!tabs)
        return;
    tabs->setSelectedIndex(0);
    pushOnto(kRecordsScene, tabs->getNavigationControllerByIndex(0));
}
