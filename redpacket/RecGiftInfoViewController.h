#pragma once

#include "core/model/ZAVRedPaper.h"
#include "core/model/ZAVRedPaperDetial.h"
#include "core/model/ZAVRushResult.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIActionSheet.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableView.h"
#include "redpacket/ReceivedPacketDetail.h"
#include "shared_utils/ui/SUBaseViewController.h"
#include "shared_utils/ui/SURichTextView.h"

#include <array>
#include <memory>

// One received packet: the sender's picture and name, the greeting, what the user got, the
// shares taken and the data they held, everyone who grabbed a share with the luckiest marked, a
// status line for a packet that expired or ran out, and, when the user grabbed a share and has
// not thanked yet, a thank-you message to send.
//
//     detail->setRedPaper(packet);          // always, first
//     detail->setRushResult(result);        // after a grab
//     detail->setIsExpired(true);           // after a grab refused as expired
//     navigation->pushViewController(detail, true);
class RecGiftInfoViewController : public SUBaseViewController,
                                  public kovaline::ReceivedPacketDetail,
                                  public UITableViewDataSource,
                                  public UITableViewDelegate,
                                  public UIActionSheetDelegate {
public:
    static constexpr const char* kCellIdentifier = "table_cell_rev_user";
    static constexpr long kPictureTag = 101;
    static constexpr long kPhoneTag = 102;
    static constexpr long kAmountTag = 103;
    static constexpr long kThanksTag = 104;
    static constexpr long kLuckiestTag = 105;
    static constexpr long kThanksSheetTag = 1;
    static constexpr const char* kExpiredText = "红包已过期失效！";
    static constexpr std::array<const char*, 4> kThanksTexts { "土豪的流量用的爽！", "今后上网靠你了！", "爱你么么哒！",
        "红包领的好，上网没烦恼~" };

    struct Outlets {
        std::weak_ptr<UIImageView> imgUser;
        std::weak_ptr<UILabel> lblName;
        std::weak_ptr<UILabel> lblDesc;
        std::weak_ptr<UILabel> lblRPStatus;
        std::weak_ptr<SURichTextView> rtRecData;
        std::weak_ptr<UILabel> lblStatus;
        std::weak_ptr<UILabel> lblGiftStatus;
        std::weak_ptr<UITableView> tableView;
        std::weak_ptr<UIButton> btnThankContent;
        std::weak_ptr<NSLayoutConstraint> heightOfThanks;
    };
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    void viewDidLoad() override;

    // Each keeps its value and, on a loaded view, shows it; the packet also asks for its grabs.
    void setIsExpired(bool isExpired) override;
    bool isExpired() const { return isExpired_; }
    void setRedPaper(std::shared_ptr<ZAVRedPaper> redPaper) override;
    const std::shared_ptr<ZAVRedPaper>& redPaper() const { return redPaper_; }
    void setRushResult(std::shared_ptr<ZAVRushResult> rushResult) override;
    const std::shared_ptr<ZAVRushResult>& rushResult() const { return rushResult_; }

    // Actions of the thank-you area: choose the text, send it.
    void onThanksContentClicked(UIControl& sender);
    void onThankClicked(UIControl& sender);

    void actionSheetClickedButtonAtIndex(UIActionSheet& sheet, long index) override;
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void initData();
    void grabsLoaded(const ZAVRedPaper::Detials& grabs);
    void reloadViews();
    void showReceived(double kilobytes);
    void showStatusLine(bool shown);
    void showThanksArea(bool shown);
    std::string thanksText() const;
    void thanked(const std::string& text);

    Outlets outlets_;
    std::shared_ptr<ZAVRedPaper> redPaper_;
    std::shared_ptr<ZAVRushResult> rushResult_;
    bool isExpired_ = false;
    ZAVRedPaper::Detials currentData_;
    double myData_ = 0;
    std::shared_ptr<ZAVRedPaperDetial> myRP_;
    std::shared_ptr<ZAVRedPaperDetial> luckRP_;
    CGFloat orgThanksHeight_ = 0;
};
