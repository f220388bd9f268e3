#pragma once

#include "core/model/ZAVFlowRecord.h"
#include "core/model/ZAVUser.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "shared_utils/ui/SUBaseViewController.h"
#include "shared_utils/ui/SURichTextView.h"

#include <memory>

// One movement of data between the user and another person: who gave, who received, the
// amount and type, the message, and a share button. The give-data form shows it after a gift
// with the recipient; the records list shows it for a tapped record, without a user.
//
//     result->setUser(recipient);             // first, when the other person is known
//     result->setRecord(record, true);        // true: the user gave the data
class SendResultViewController : public SUBaseViewController {
public:
    static constexpr const char* kSentTitle = "送出流量";
    static constexpr const char* kReceivedTitle = "收到流量";

    struct Outlets {
        std::weak_ptr<UILabel> lblSendTitle;
        std::weak_ptr<UIImageView> imgFrom;
        std::weak_ptr<UIImageView> imgTo;
        std::weak_ptr<SURichTextView> rtSendTo;
        std::weak_ptr<UILabel> lblDesc;
        std::weak_ptr<SURichTextView> rfDesc;
        std::weak_ptr<UIView> shareView;
    };
    const Outlets& outlets() const { return outlets_; }
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    // The other person; shows nothing by itself.
    void setUser(std::shared_ptr<ZAVUser> user) { user_ = std::move(user); }
    const std::shared_ptr<ZAVUser>& user() const { return user_; }
    // Keeps the record and whether the user gave it; fills the screen now when the view is
    // loaded, else when it loads.
    void setRecord(std::shared_ptr<ZAVFlowRecord> record, bool isSend);
    const std::shared_ptr<ZAVFlowRecord>& record() const { return record_; }
    bool isSend() const { return isSend_; }

    void viewDidLoad() override;

    // The share button: a picture of the share area goes to the sharing kit.
    void onShowClicked(UIControl& sender);

private:
    void fill();
    void fillPeople();
    void fillAmount();

    Outlets outlets_;
    std::shared_ptr<ZAVFlowRecord> record_;
    bool isSend_ = false;
    std::shared_ptr<ZAVUser> user_;
};
