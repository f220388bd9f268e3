#pragma once

#include "core/model/ZAVGetRedPaper.h"
#include "core/model/ZAVRedPaper.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "redpacket/GetRedPaperViewControllerDelegate.h"
#include "shared_utils/ui/SUBaseViewController.h"
#include "shared_utils/ui/SURichTextView.h"
#include "shared_utils/ui/SUUnderLineView.h"

#include <memory>

// The popup through which the user opens red packets. Given a check result (`getRedPaper`) it
// shows the packets waiting, or the data other phones sent; given one packet of the received
// list (`redPaper`) it shows that packet with its open button. It decides nothing itself: every
// choice goes to its delegate.
//
//   auto popup = storyboard->instantiateViewControllerWithIdentifier("GetRedPaperViewController");
//   popup->setGetRedPaper(result);
//   popup->setDelegate(owner);
//   SUPopupViewController::presentPopupViewController(tabs, popup, AnimationType::None, dismissed);
class GetRedPaperViewController : public SUBaseViewController {
public:
    static constexpr const char* kDefaultHeader = "icon_default_header";
    static constexpr CGFloat kPacketsLinkFontSize = 15;
    static constexpr CGFloat kFlowLinkFontSize = 14;

    // Three groups, one visible at a time: the packets found, one packet, the data received.
    struct Outlets {
        std::weak_ptr<UIView> viewRP;
        std::weak_ptr<UILabel> lblRpInfo;
        std::weak_ptr<SUUnderLineView> ulClickRp;
        std::weak_ptr<UIView> viewRPDetail;
        std::weak_ptr<UIImageView> imgHeader;
        std::weak_ptr<UILabel> lblName;
        std::weak_ptr<UIButton> btnOpen;
        std::weak_ptr<UIButton> viewOver;
        std::weak_ptr<UIView> viewFlow;
        std::weak_ptr<SURichTextView> rtRecInfo;
        std::weak_ptr<SUUnderLineView> ulOpen;
    };
    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    // Closes the most recently loaded popup as its close button does; without one, removes the
    // main tab controller's top popup with a fade.
    static void dismiss();

    void loadView() override;
    void viewDidLoad() override;

    const std::shared_ptr<ZAVRedPaper>& redPaper() const { return redPaper_; }
    // Stores the packet; once the view is loaded, shows the one-packet view for it.
    void setRedPaper(std::shared_ptr<ZAVRedPaper> redPaper);
    const std::shared_ptr<ZAVGetRedPaper>& getRedPaper() const { return getRedPaper_; }
    // Stores the check result; once the view is loaded, shows what it holds or closes at once.
    void setGetRedPaper(std::shared_ptr<ZAVGetRedPaper> getRedPaper);
    std::shared_ptr<GetRedPaperViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GetRedPaperViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    void showGetRedPaper();
    void showGetFlow();

    // Actions of the scene and its links.
    void onCloseClicked(UIControl& sender);
    void onOpenClicked(UIControl& sender);
    void onSeeDetailClicked();
    void onSeeFlowDetailClicked();

private:
    // Leaves the packets view for the data view when there is data; otherwise closes.
    void close();
    // Shows one of the three groups and hides the other two.
    void showGroup(const std::weak_ptr<UIView>& shown);
    void fillPacket(const ZAVRedPaper& packet);
    const ZAVGetRedPaper::LuckyList& luckyList() const;

    Outlets outlets_;
    std::shared_ptr<ZAVRedPaper> redPaper_;
    std::shared_ptr<ZAVGetRedPaper> getRedPaper_;
    std::weak_ptr<GetRedPaperViewControllerDelegate> delegate_;
    bool hasRedPaper_ = false;
    bool hasFlow_ = false;
};
