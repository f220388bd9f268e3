#pragma once

#include "core/model/ZAVRedPaper.h"
#include "core/model/ZAVRedPaperDetial.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "redpacket/PacketDetail.h"
#include "shared_utils/ui/SUBaseViewController.h"
#include "shared_utils/ui/SURichTextView.h"

#include <memory>

// One packet the user sent: the sender's picture, name, time and greeting, the shares taken and
// the data they held against the packet's totals, a stamp once every share is gone, and everyone
// who grabbed a share, the luckiest marked. It only reads.
//
//     auto detail = std::dynamic_pointer_cast<SendGiftInfoViewController>(
//         storyboard->instantiateViewControllerWithIdentifier("SendGiftInfoViewController"));
//     detail->setRedPaper(packet);
//     navigation->pushViewController(detail, true);
class SendGiftInfoViewController : public SUBaseViewController,
                                   public kovaline::PacketDetail,
                                   public UITableViewDataSource,
                                   public UITableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "table_cell_send_user";
    static constexpr long kPictureTag = 101;
    static constexpr long kPhoneTag = 102;
    static constexpr long kAmountTag = 103;
    static constexpr long kTimeTag = 104;
    static constexpr long kThanksTag = 105;
    static constexpr long kLuckiestTag = 106;

    struct Outlets {
        std::weak_ptr<UILabel> lblName;
        std::weak_ptr<UILabel> lblTime;
        std::weak_ptr<UIImageView> imgUser;
        std::weak_ptr<UILabel> lblDesc;
        std::weak_ptr<UIImageView> imgStatus;
        std::weak_ptr<SURichTextView> rtGiftStatus;
        std::weak_ptr<UITableView> tableView;
    };
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    void viewDidLoad() override;

    // Keeps the packet; on a loaded view fills the screen and asks for its grabs.
    void setRedPaper(std::shared_ptr<ZAVRedPaper> redPaper) override;
    const std::shared_ptr<ZAVRedPaper>& redPaper() const { return redPaper_; }

    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void initData();
    void grabsLoaded(const ZAVRedPaper::Detials& grabs);
    void reloadViews();
    void showCounts(long taken, const std::string& takenAmount);

    Outlets outlets_;
    std::shared_ptr<ZAVRedPaper> redPaper_;
    ZAVRedPaper::Detials currentData_;
    std::shared_ptr<ZAVRedPaperDetial> luckRP_;
};
