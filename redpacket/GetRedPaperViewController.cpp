/*
 * Runs the received-packet popup, which shows one of three groups: the lucky packets, one packet's
 * detail, or received data. Setters store their model and fill the view only once it is loaded;
 * viewDidLoad reapplies both stored models. Taps on links and buttons go to the delegate, choosing
 * its call by how many lucky packets there are. close steps from the packets to the data before
 * dismissing. The popup whose view loaded last is kept in a shared slot so the class-level dismiss
 * can close it.
 */
#include "redpacket/GetRedPaperViewController.h"

#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/kits/ImageLoader.h"
#include "platform/uikit/UIImage.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"

#include <fmt/format.h>

namespace {

using SUPopupViewController::AnimationType;

constexpr const char* kOnePacketFormat = "收到{}的红包";
constexpr const char* kPacketsFormat = "收到土豪的{}个红包";
constexpr const char* kFromFormat = "来自{}的红包";
constexpr const char* kFlowFormat = "收到{}的流量";

// The popup whose view was loaded last, which the class operation `dismiss` closes.
struct LastLoadedPopup {
    // Held strongly, so that popup stays alive while it is in this slot.
    std::shared_ptr<GetRedPaperViewController> popup;
};

// A link's tap target: the link holds it strongly, so it holds the popup weakly.
struct LinkTarget : NSObject {
    std::weak_ptr<GetRedPaperViewController> popup;
    void (GetRedPaperViewController::*action)() = nullptr;
};

// Does nothing when the link view is gone. The target holds the popup weakly, so a tap after the
// popup is destroyed is ignored.
void connectLink(const std::weak_ptr<SUUnderLineView>& link, const std::shared_ptr<GetRedPaperViewController>& popup,
    void (GetRedPaperViewController::*action)())
{
    auto view = link.lock();
    if (!view)
        return;
    auto target = std::make_shared<LinkTarget>();
    target->popup = popup;
    target->action = action;
    view->addTarget(target, [](NSObject& held, SUUnderLineView&, const std::string&) {
        // Safe as a cast only because the target registered here is always a LinkTarget.
        auto& link = static_cast<LinkTarget&>(held);
        if (auto shown = link.popup.lock())
            ((*shown).*link.action)();
    });
}

// A view that no longer exists is skipped.
template <class View>
void setHidden(const std::weak_ptr<View>& view, bool hidden)
{
    if (auto shown = view.lock())
        shown->setHidden(hidden);
}

}

// Closes the last-loaded popup; without one, fades out any popup over the tab controller.
void GetRedPaperViewController::dismiss()
{
    if (auto popup = kovaline::sharedInstance<LastLoadedPopup>()->popup) {
        popup->close();
        return;
    }
    if (auto tabs = ZAVPageFlow::sharedPageflow()->tabController())
        SUPopupViewController::dismissPopupViewControllerWithAnimationType(tabs, AnimationType::Fade);
}

void GetRedPaperViewController::loadView()
{
    SUBaseViewController::loadView();
    kovaline::sharedInstance<LastLoadedPopup>()->popup = sharedAs<GetRedPaperViewController>();
}

void GetRedPaperViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    connectLink(outlets_.ulClickRp, sharedAs<GetRedPaperViewController>(), &GetRedPaperViewController::onSeeDetailClicked);
    if (auto link = outlets_.ulOpen.lock())
        link->setUnderLineFont(UIFont::systemFontOfSize(kFlowLinkFontSize));
    connectLink(outlets_.ulOpen, sharedAs<GetRedPaperViewController>(), &GetRedPaperViewController::onSeeFlowDetailClicked);
    setHidden(outlets_.viewOver, true);
    // Setters called before the view loaded only stored their models; they are applied here.
    setRedPaper(redPaper_);
    setGetRedPaper(getRedPaper_);
}

void GetRedPaperViewController::setRedPaper(std::shared_ptr<ZAVRedPaper> redPaper)
{
    redPaper_ = std::move(redPaper);
    if (!redPaper_ || !isViewLoaded())
        return;
    showGroup(outlets_.viewRPDetail);
    fillPacket(*redPaper_);
    // When every share is taken, the over view replaces the open button.
    bool allTaken = redPaper_->totalNum() == redPaper_->receiveNum();
    setHidden(outlets_.viewOver, !allTaken);
    setHidden(outlets_.btnOpen, allTaken);
}

void GetRedPaperViewController::setGetRedPaper(std::shared_ptr<ZAVGetRedPaper> getRedPaper)
{
    getRedPaper_ = std::move(getRedPaper);
    if (!getRedPaper_ || !isViewLoaded())
        return;
    // Lucky packets count only for a full login; otherwise the data list decides. With neither,
    // the popup closes at once without animation.
    hasRedPaper_ = !getRedPaper_->luckyList().empty() && ZAVContext::sharedContext()->isFullLogin();
    hasFlow_ = !getRedPaper_->balanceList().empty();
    if (hasRedPaper_)
        showGetRedPaper();
    else if (hasFlow_)
        showGetFlow();
    else
        SUPopupViewController::dismissViewController(sharedAs<GetRedPaperViewController>(), AnimationType::None);
}

const ZAVGetRedPaper::LuckyList& GetRedPaperViewController::luckyList() const
{
    // A static empty list, so the returned reference stays valid without a model.
    static const ZAVGetRedPaper::LuckyList none;
    return getRedPaper_ ? getRedPaper_->luckyList() : none;
}

void GetRedPaperViewController::showGroup(const std::weak_ptr<UIView>& shown)
{
    // Hides every group except the given one. If the given view is gone, all live groups are
    // hidden.
    for (const auto& group : { outlets_.viewRP, outlets_.viewRPDetail, outlets_.viewFlow })
        setHidden(group, group.lock() != shown.lock());
}

void GetRedPaperViewController::fillPacket(const ZAVRedPaper& packet)
{
    if (auto header = outlets_.imgHeader.lock())
        kovaline::ImageLoader::shared()->setImageWithURL(header, packet.picUrl(), UIImage::imageNamed(kDefaultHeader));
    if (auto name = outlets_.lblName.lock())
        name->setText(fmt::format(kFromFormat, packet.name().value_or("")));
}

void GetRedPaperViewController::showGetRedPaper()
{
    showGroup(outlets_.viewRP);
    const auto& packets = luckyList();
    if (packets.empty())
        return;
    const auto& first = packets.front();
    if (auto link = outlets_.ulClickRp.lock())
        link->setUnderLineFont(UIFont::systemFontOfSize(kPacketsLinkFontSize));
    if (auto info = outlets_.lblRpInfo.lock()) {
        // One packet names its sender, and several show their count instead.
        info->setText(packets.size() == 1 ? fmt::format(kOnePacketFormat, first->name().value_or(""))
                                          : fmt::format(kPacketsFormat, packets.size()));
    }
    fillPacket(*first);
}

void GetRedPaperViewController::showGetFlow()
{
    showGroup(outlets_.viewFlow);
    if (!getRedPaper_ || getRedPaper_->balanceList().empty())
        return;
    // Only the first data entry's phone is shown, and it is set in bold.
    auto phone = getRedPaper_->balanceList().front()->othPhone().value_or("");
    if (auto info = outlets_.rtRecInfo.lock()) {
        info->setText(fmt::format(kFlowFormat, phone));
        info->setBoldText(phone);
    }
}

void GetRedPaperViewController::onSeeDetailClicked()
{
    // A single packet switches to its detail in place; several go to the delegate.
    if (luckyList().size() == 1) {
        setHidden(outlets_.viewRP, true);
        setHidden(outlets_.viewRPDetail, false);
        return;
    }
    if (auto owner = delegate())
        owner->didClickedGetRedPapers();
}

void GetRedPaperViewController::onOpenClicked(UIControl&)
{
    auto owner = delegate();
    if (!owner)
        return;
    const auto& packets = luckyList();
    // Without a received model, the stored packet is opened. Otherwise one, several or no lucky
    // packets choose the delegate call, and the last case hands over the data list.
    if (!getRedPaper_)
        owner->didClickedGetRedPaper(redPaper_);
    else if (packets.size() == 1)
        owner->didClickedGetRedPaper(packets.front());
    else if (packets.size() > 1)
        owner->didClickedGetRedPapers();
    else
        owner->didClickedGetFlow(getRedPaper_->balanceList());
}

void GetRedPaperViewController::onSeeFlowDetailClicked()
{
    static const ZAVGetRedPaper::BalanceList none;
    if (auto owner = delegate())
        owner->didClickedGetFlow(getRedPaper_ ? getRedPaper_->balanceList() : none);
}

void GetRedPaperViewController::onCloseClicked(UIControl&)
{
    close();
}

void GetRedPaperViewController::close()
{
    // Clears one layer per close. With both packets and data, the first close shows the data and
    // the second dismisses and notifies the delegate.
    if (hasRedPaper_)
        hasRedPaper_ = false;
    else if (hasFlow_)
        hasFlow_ = false;
    if (hasFlow_) {
        showGetFlow();
        return;
    }
    SUPopupViewController::dismissViewController(sharedAs<GetRedPaperViewController>(), AnimationType::Fade);
    if (auto owner = delegate())
        owner->didFinishedGetRedPaper();
}
