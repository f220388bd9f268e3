/*
 * Edits the picker's own recipient list in place, using a snapshot taken when the list was handed
 * over. The snapshot gives the rows, and close copies it back into the list. Selecting a row
 * appends that user to the list, and deselecting removes every entry with that number. Select-all
 * toggles between everyone and no one. The link turns blue only when the list's size equals the
 * row count. setSelectedUsers does not reload the table, so the list is handed over before the
 * popup is presented.
 */
#include "redpacket/SelectedUserViewController.h"

#include "account/LinkAction.h"
#include "core/api/ZAVApiUtil.h"
#include "core/shell/ZAVTheme.h"
#include "platform/kits/ImageLoader.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "redpacket/RecipientList.h"
#include "shared_utils/ui/SURichTextView.h"

namespace {

using kovaline::RecipientList;

// The phone line is 12 points, and its bold parts are 14.
constexpr CGFloat kPhoneFontSize = 12;
constexpr CGFloat kPhoneBoldSize = 14;

}

void SelectedUserViewController::setSelectedUsers(std::shared_ptr<Users> users)
{
    // A null list is replaced by a new empty one, which is then not shared with the picker.
    selectedUsers_ = users ? std::move(users) : std::make_shared<Users>();
    // The rows stay fixed while the popup is open, even as the list shrinks.
    currentUsers_ = *selectedUsers_;
}

void SelectedUserViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    auto self = sharedAs<SelectedUserViewController>();
    if (auto table = outlets_.tableView.lock()) {
        table->setAllowsMultipleSelection(true);
        table->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
        table->setTableDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
        table->reloadData();
    }
    kovaline::connectLink(self, outlets_.ulSelectAll, &SelectedUserViewController::onSelectAllClicked);
}

void SelectedUserViewController::colourLink(bool allSelected)
{
    if (auto link = outlets_.ulSelectAll.lock())
        link->setUnderLineColor(allSelected ? ZAVTheme::sharedTheme()->ZAVBlue() : UIColor::grayColor());
}

void SelectedUserViewController::onSelectAllClicked()
{
    // Sizes are compared: with 3 rows and 1 chosen, the tap selects all 3; with all 3 chosen, it
    // clears to none.
    bool differed = selectedUsers_->size() != currentUsers_.size();
    selectedUsers_->clear();
    // The list takes the snapshot's order.
    if (differed)
        *selectedUsers_ = currentUsers_;
    colourLink(differed);
    // The reload reselects rows from the new list.
    if (auto table = outlets_.tableView.lock())
        table->reloadData();
}

void SelectedUserViewController::onCloseClicked(UIControl&)
{
    *selectedUsers_ = currentUsers_;
    if (auto delegate = delegate_.lock())
        delegate->selectUserViewControllerDidCancel(*this, selectedUsers_);
}

void SelectedUserViewController::onSureClicked(UIControl&)
{
    if (auto delegate = delegate_.lock())
        delegate->selectUserViewControllerDidFinished(*this, selectedUsers_);
}

long SelectedUserViewController::tableViewNumberOfRowsInSection(UITableView&, long)
{
    return static_cast<long>(currentUsers_.size());
}

std::shared_ptr<UITableViewCell> SelectedUserViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
    const NSIndexPath& indexPath)
{
    // A missing cell, or a row outside the snapshot, is returned without being filled.
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell || indexPath.row < 0 || indexPath.row >= static_cast<long>(currentUsers_.size()))
        return cell;
    const auto& user = currentUsers_[static_cast<size_t>(indexPath.row)];
    if (auto picture = std::dynamic_pointer_cast<UIImageView>(cell->viewWithTag(kPictureTag)))
        kovaline::ImageLoader::shared()->setImageWithURL(picture, user->pic(), ZAVApiUtil::defaultHeader());
    if (auto name = std::dynamic_pointer_cast<UILabel>(cell->viewWithTag(kNameTag)))
        name->setText(user->name());
    if (auto phone = std::dynamic_pointer_cast<SURichTextView>(cell->viewWithTag(kPhoneTag))) {
        phone->setFont(UIFont::systemFontOfSize(kPhoneFontSize));
        phone->setBoldColor(ZAVTheme::sharedTheme()->ZAVBlue());
        phone->setBoldFont(UIFont::systemFontOfSize(kPhoneBoldSize));
        phone->setText(user->phonenumber().value_or(""));
    }
    // Selection comes from the list, not from the reused cell, so reloads and reuse show the right
    // rows.
    if (RecipientList::holds(*selectedUsers_, *user))
        tableView.selectRowAtIndexPath(indexPath, false);
    return cell;
}

void SelectedUserViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(currentUsers_.size()))
        return;
    // Appends without a duplicate check, so the list's order follows the order of the taps.
    selectedUsers_->push_back(currentUsers_[static_cast<size_t>(indexPath.row)]);
    // With 4 rows, the fourth selection turns the link blue.
    if (selectedUsers_->size() == currentUsers_.size())
        colourLink(true);
}

void SelectedUserViewController::tableViewDidDeselectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(currentUsers_.size()))
        return;
    // Removes every entry with the row user's number.
    RecipientList::removeAll(*selectedUsers_, *currentUsers_[static_cast<size_t>(indexPath.row)]);
    if (selectedUsers_->size() != currentUsers_.size())
        colourLink(false);
}
