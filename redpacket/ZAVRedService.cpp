/*
 * Checks the server for red packets and received data and keeps the latest result. When there is
 * something to show, it puts the grab popup over the tab controller. As the popup's delegate it
 * routes the user's choice. A single packet goes to PacketGrabFlow, the received list opens on the
 * first tab, and a balance entry opens the records there.
 */
#include "redpacket/ZAVRedService.h"

#include "core/api/ZAVApi.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/foundation/NSLog.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIWindow.h"
#include "redpacket/GetRedPaperViewController.h"
#include "redpacket/ReceivedPacketDetail.h"
#include "shared_utils/log/SULog.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"

namespace {

using SUPopupViewController::AnimationType;

// Log level and tag used for the check's response message.
constexpr int32_t kDebugLevel = 1;
constexpr const char* kCheckTag = "ZAVRedService (-[ZAVRedService onCheckRedPaper])";

bool hasUserInfo()
{
    const auto& user = ZAVContext::sharedContext()->user();
    // All four user fields must be present; if any one is missing, the check is skipped without a
    // request.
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
    // The reply holds the shared service strongly, so it outlives the request.
    auto service = sharedAs<ZAVRedService>();
    std::make_shared<ZAVApi>()->get_red_packet(
        [service](int32_t code, const std::optional<std::string>& message, std::shared_ptr<ZAVGetRedPaper> result) {
            service->checked(code, message, result);
        });
}

void ZAVRedService::checked(int32_t code, const std::optional<std::string>& message, const std::shared_ptr<ZAVGetRedPaper>& result)
{
    // Logs the server's message, or "(null)" when there is none.
    SULog::logLevel(kDebugLevel, kCheckTag, "ZAVRedService::{}", message.value_or("(null)"));
    // A code below 1 or a null result counts as failure and keeps the previous redPapers_.
    if (code < 1 || !result) {
        NSLog("onCheckRedPaper error: {}", result ? "<ZAVGetRedPaper>" : "(null)");
        return;
    }
    // Stored before anything is shown, because showPopup reads redPapers_.
    redPapers_ = result;
    if (auto window = UIApplication::sharedApplication()->keyWindow())
        window->endEditing(true);
    // Lucky packets count only with a full login, while balance entries count for everyone. For
    // example, two lucky packets with an empty balance list show nothing to a user without a full
    // login.
    bool packetsCount = !result->luckyList().empty() && ZAVContext::sharedContext()->isFullLogin();
    if (packetsCount || !result->balanceList().empty())
        showPopup();
}

void ZAVRedService::showPopup()
{
    auto flow = ZAVPageFlow::sharedPageflow();
    auto tabs = flow->tabController();
    auto board = flow->mainStoryboard();
    // Without a storyboard, a tab controller or a popup of the right type, nothing is shown.
    auto popup = board ? std::dynamic_pointer_cast<GetRedPaperViewController>(board->instantiateViewControllerWithIdentifier(kPopupScene))
                       : nullptr;
    if (!tabs || !popup)
        return;
    popup->setGetRedPaper(redPapers_);
    popup->setDelegate(std::static_pointer_cast<GetRedPaperViewControllerDelegate>(sharedAs<ZAVRedService>()));
    popup->view()->setFrame(UIScreen::mainScreen().bounds());
    // Any popup already over the tabs is dismissed first without animation, so a later check
    // replaces it instead of stacking on it.
    SUPopupViewController::dismissPopupViewControllerWithAnimationType(tabs, AnimationType::None);
    std::weak_ptr<ZAVRedService> service = sharedAs<ZAVRedService>();
    // The completion captures the service weakly and ends in didFinishedGetRedPaper, which is
    // empty.
    SUPopupViewController::presentPopupViewController(tabs, popup, AnimationType::None, [service] {
        if (auto shown = service.lock())
            shown->didFinishedGetRedPaper();
    });
}

void ZAVRedService::didClickedGetRedPaper(const std::shared_ptr<ZAVRedPaper>& redPaper)
{
    grab_->grab(redPaper);
}

kovaline::PacketGrabFlow::Places ZAVRedService::grabPlaces()
{
    // The navigation place is empty when the selected tab is not a navigation controller.
    return { ZAVPageFlow::sharedPageflow()->tabController(), selectedNavigation() };
}

void ZAVRedService::didClickedGetRedPapers()
{
    GetRedPaperViewController::dismiss();
    auto tabs = ZAVPageFlow::sharedPageflow()->tabController();
    if (!tabs)
        return;
    // Opens on the received tab only when the pushed screen is a PacketTabsScreen; otherwise only
    // the push happens.
    auto gifts = std::dynamic_pointer_cast<kovaline::PacketTabsScreen>(pushOnto(kGiftScene, tabs->getNavigationControllerByIndex(0)));
    if (gifts)
        gifts->setStartTabIndex(kovaline::PacketTabsScreen::kReceivedTab);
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
    // Selects the first tab before pushing onto it, so the records land on the visible tab.
    tabs->setSelectedIndex(0);
    pushOnto(kRecordsScene, tabs->getNavigationControllerByIndex(0));
}
