#pragma once

#include "redpacket/ZAVSendRedPaperAnimationDelegate.h"

#include "core/model/RedPaperInfo.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "shared_utils/ui/SUBaseViewController.h"

#include <memory>

// The packet-sent screen, in the place of the multi-recipient picker after a send: share the
// application, send the packet to more friends, or go back to the red-packet screen.
class SendRedPaperResultViewController : public SUBaseViewController, public ZAVSendRedPaperAnimationDelegate {
public:
    struct Outlets {
        std::weak_ptr<UIView> viewShare;
        std::weak_ptr<NSLayoutConstraint> intavelOfShow;
    };
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    void setRpInfo(std::shared_ptr<RedPaperInfo> rpInfo) { rpInfo_ = std::move(rpInfo); }
    const std::shared_ptr<RedPaperInfo>& rpInfo() const { return rpInfo_; }

    void viewDidLoad() override;
    // Plays the sending animation over the screen each time it is about to appear.
    void viewWillAppear(bool animated) override;
    void didFinishSendRedPaperAnimation() override { }

    // Actions of the scene.
    void onContinueClicked(UIControl& sender);
    void onCloseClicked(UIControl& sender);
    void onShowClicked(UIControl& sender);

private:
    Outlets outlets_;
    std::shared_ptr<RedPaperInfo> rpInfo_;
};
