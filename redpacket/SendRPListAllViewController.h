#pragma once

#include "bank/SendListAllViewController.h"
#include "core/model/RedPaperInfo.h"
#include "redpacket/RecipientSelection.h"

#include <memory>

// The multi-recipient picker: the full recipient picker's lettered list, in which the user
// chooses the friends a red packet goes to. The chosen gather in a carousel above the list, a
// link reviews them in a popup, and the confirm button sends the packet to all of them at once;
// the packet-sent screen then takes the picker's place. In single mode one recipient at most.
//
//     picker->setRpInfo(packet);      // before it is shown
//     picker->setSingleMode(true);    // optional
class SendRPListAllViewController : public SendListAllViewController {
public:
    static constexpr const char* kSingleOnlyText = "该红包为单人红包只能赠与一人";
    static constexpr const char* kInviteFormat = "是否邀请{}并赠送流量";

    void setRpInfo(std::shared_ptr<RedPaperInfo> rpInfo) { rpInfo_ = std::move(rpInfo); }
    const std::shared_ptr<RedPaperInfo>& rpInfo() const { return rpInfo_; }
    void setSingleMode(bool singleMode) { singleMode_ = singleMode; }
    bool singleMode() const { return singleMode_; }
    const std::shared_ptr<kovaline::RecipientSelection>& selection() const { return selection_; }

    void setSelectionOutlets(kovaline::RecipientSelection::Outlets outlets) { selectionOutlets_ = std::move(outlets); }

    void viewDidLoad() override;

    // Adds the user, unless single mode already has someone (the alert says so) or the number is
    // chosen already; then refreshes the confirm button.
    void addUserAndRefreshSureButton(const std::shared_ptr<ZAVUser>& user);
    // The confirm button's action.
    void onSureClicked(UIControl& sender);

    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidDeselectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

protected:
    std::string headerText(long section) const override { return sectionKey(section); }
    bool refusesOwnNumber() const override { return false; }
    void didCheckTypedUser(const std::shared_ptr<ZAVUser>& user) override;

private:
    void addAndShow(const std::shared_ptr<ZAVUser>& user);

    std::shared_ptr<RedPaperInfo> rpInfo_;
    bool singleMode_ = false;
    kovaline::RecipientSelection::Outlets selectionOutlets_;
    std::shared_ptr<kovaline::RecipientSelection> selection_ = std::make_shared<kovaline::RecipientSelection>();
};
