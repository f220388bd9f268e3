#pragma once

#include "core/model/RedPaperInfo.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UILabel.h"
#include "shared_utils/ui/SUBaseViewController.h"

#include <memory>

// The made-packet screen: how much data went into how many shares, and the two ways on: share
// the packet's link, or choose the friends it is sent to.
class MadeRedPaperViewController : public SUBaseViewController {
public:
    static constexpr const char* kResultFormat = "{}成功装入{}个红包";

    struct Outlets {
        std::weak_ptr<UIView> viewShare;
        std::weak_ptr<NSLayoutConstraint> intavelOfShow;
        std::weak_ptr<UILabel> lblRPResult;
    };
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    void viewDidLoad() override;

    // Keeps the packet; fills the result line now when the view is loaded.
    void setRpInfo(std::shared_ptr<RedPaperInfo> rpInfo);
    const std::shared_ptr<RedPaperInfo>& rpInfo() const { return rpInfo_; }

    // Actions of the scene: share the packet's link, send it to friends.
    void onShowClicked(UIControl& sender);
    void onSendClicked(UIControl& sender);

private:
    Outlets outlets_;
    std::shared_ptr<RedPaperInfo> rpInfo_;
};
