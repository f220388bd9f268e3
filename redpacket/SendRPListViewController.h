#pragma once

#include "platform/uikit/UITextField.h"

#include "bank/SendListViewController.h"
#include "core/model/RedPaperInfo.h"
#include "redpacket/RecipientSelection.h"

#include <memory>

// The recent-contacts multi-recipient picker: the user's recent recipients, of whom the user
// chooses several (or types a number) to send a red packet to; it gives way to the
// multi-recipient picker when there is nobody recent, and links to it. It keeps no lists in the
// session cache, and its confirm button keeps its look: only the title counts the chosen.
class SendRPListViewController : public SendListViewController, public UITextFieldDelegate {
public:
    static constexpr const char* kFullPickerScene = "SendRPListAllViewController";

    void setRpInfo(std::shared_ptr<RedPaperInfo> rpInfo) { rpInfo_ = std::move(rpInfo); }
    const std::shared_ptr<RedPaperInfo>& rpInfo() const { return rpInfo_; }
    const std::shared_ptr<kovaline::RecipientSelection>& selection() const { return selection_; }

    void setSelectionOutlets(kovaline::RecipientSelection::Outlets outlets) { selectionOutlets_ = std::move(outlets); }

    void viewDidLoad() override;
    // The confirm button's action.
    void onSureClicked(UIControl& sender);

    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidDeselectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    // The search bar takes the keyboard unless its text changed while it had none; then it
    // refuses once.
    bool textFieldShouldBeginEditing(UITextField& field) override;
    // Searches on every change of the search text; an emptied search gives up the keyboard.
    void onSearchTextChanged(UIControl& sender);

protected:
    bool keepsCache() const override { return false; }
    void onCheckRefused(int32_t code, const std::optional<std::string>& message) override;
    void didCheckTypedUser(const std::shared_ptr<ZAVUser>& user) override;
    void giveWay(bool animated) override;

private:
    void selectionChanged();

    std::shared_ptr<RedPaperInfo> rpInfo_;
    bool shouldBeginEditing_ = true;
    kovaline::RecipientSelection::Outlets selectionOutlets_;
    std::shared_ptr<kovaline::RecipientSelection> selection_ = std::make_shared<kovaline::RecipientSelection>();
};
