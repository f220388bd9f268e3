#pragma once

#include "platform/uikit/UITableView.h"
#include "redpacket/SelectUserDelegate.h"
#include "shared_utils/ui/SUBaseViewController.h"
#include "shared_utils/ui/SUUnderLineView.h"

#include <memory>

// The chosen-recipients popup of the multi-recipient pickers: it lists the recipients chosen
// when it opened, lets the user unselect and select them again, one by one or all at once, and
// works on the picker's own selection list; cancel puts that list back as it was. Its delegate,
// the picker, closes it.
//
//     popup->setSelectedUsers(selection);   // the picker's list itself
//     popup->setDelegate(picker);
class SelectedUserViewController : public SUBaseViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    using Users = SelectUserDelegate::Users;

    static constexpr const char* kCellIdentifier = "table_cell_user";
    static constexpr long kPictureTag = 101;
    static constexpr long kNameTag = 102;
    static constexpr long kPhoneTag = 103;

    struct Outlets {
        std::weak_ptr<UITableView> tableView;
        std::weak_ptr<SUUnderLineView> ulSelectAll;
    };
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    // Keeps the list itself and a copy of it: the rows, and what cancel restores.
    void setSelectedUsers(std::shared_ptr<Users> users);
    const std::shared_ptr<Users>& selectedUsers() const { return selectedUsers_; }
    void setDelegate(std::weak_ptr<SelectUserDelegate> delegate) { delegate_ = std::move(delegate); }

    void viewDidLoad() override;

    // Actions of the scene.
    void onSelectAllClicked();
    void onCloseClicked(UIControl& sender);
    void onSureClicked(UIControl& sender);

    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void tableViewDidDeselectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;

private:
    void colourLink(bool allSelected);

    Outlets outlets_;
    std::shared_ptr<Users> selectedUsers_ = std::make_shared<Users>();
    Users currentUsers_;
    std::weak_ptr<SelectUserDelegate> delegate_;
};
