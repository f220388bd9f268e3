#include "redpacket/SendRPListAllViewController.h"

#include "core/api/ApiService.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/kits/CallbackAlertView.h"
#include "redpacket/RecipientList.h"
#include "shared_utils/ui/SUAlertUtils.h"

#include <fmt/format.h>

namespace {

// False when no one is logged in or the logged-in user has no phone.
bool isOwnNumber(const ZAVUser& user)
{
    auto own = ZAVContext::sharedContext()->user();
    return own && own->phone() && user.phonenumber() == own->phone();
}

}

// Adds red-packet recipient selection to the contacts list it extends. Tapping a row adds or
// removes that user in a RecipientSelection, which drives the carousel and the confirm button. The
// user's own number is refused. An unregistered number is added only after the invite alert is
// confirmed. In single mode, a second recipient is refused. Confirm checks login, that someone is
// chosen and that the own number is absent, and only then sends. The chosen users are stored only
// if the send succeeds.
void SendRPListAllViewController::viewDidLoad()
{
    selection_->attach(sharedAs<SendRPListAllViewController>(), outlets().tableView.lock(), selectionOutlets_, true);
    // Sets the starting title with nobody chosen and, since the button is styled, disables it.
    selection_->refreshSureButton();
    SendListAllViewController::viewDidLoad();
}

void SendRPListAllViewController::addUserAndRefreshSureButton(const std::shared_ptr<ZAVUser>& user)
{
    if (user) {
        // In single mode the second user is refused with an alert, and the button is not
        // refreshed.
        if (singleMode_ && !selection_->users()->empty()) {
            SUAlertUtils::alert(kSingleOnlyText, std::string());
            return;
        }
        // A duplicate is ignored.
        selection_->add(user);
    }
    // Also runs for a null user, so callers can just refresh the button.
    selection_->refreshSureButton();
}

void SendRPListAllViewController::addAndShow(const std::shared_ptr<ZAVUser>& user)
{
    addUserAndRefreshSureButton(user);
    selection_->reloadCarousel();
}

std::shared_ptr<UITableViewCell> SendRPListAllViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
    const NSIndexPath& indexPath)
{
    auto cell = SendListAllViewController::tableViewCellForRowAtIndexPath(tableView, indexPath);
    auto user = userAt(indexPath);
    // Rows are selected again from the list, so reuse and reloads keep the chosen rows marked.
    if (cell && user && kovaline::RecipientList::holds(*selection_->users(), *user))
        tableView.selectRowAtIndexPath(indexPath, false);
    return cell;
}

void SendRPListAllViewController::tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto user = userAt(indexPath);
    if (!user)
        return;
    if (isOwnNumber(*user)) {
        SUAlertUtils::alert(kOwnNumber, kOwnNumberTitle);
        // The row is deselected so the own number never looks chosen.
        tableView.deselectRowAtIndexPath(indexPath, true);
        return;
    }
    if (user->isRegist()) {
        addAndShow(user);
        return;
    }
    // Weak, so an open alert does not keep the screen alive. If the screen is gone, the answer is
    // ignored.
    std::weak_ptr<SendRPListAllViewController> weakSelf = sharedAs<SendRPListAllViewController>();
    kovaline::CallbackAlertView::show(fmt::format(kInviteFormat, user->phonenumber().value_or("")), std::nullopt, "取消", { "继续" },
        [weakSelf, user, indexPath](long index) {
            auto screen = weakSelf.lock();
            if (!screen)
                return;
            // Index 1 is taken as the single "继续" button. Any other index undoes the row's
            // selection.
            if (index == 1) {
                screen->addAndShow(user);
                return;
            }
            if (auto table = screen->tableView())
                table->deselectRowAtIndexPath(indexPath, true);
            screen->selection_->refreshSureButton();
        });
}

void SendRPListAllViewController::tableViewDidDeselectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    auto user = userAt(indexPath);
    if (!user)
        return;
    // Removes by number, then updates the title and the carousel.
    selection_->remove(*user);
    selection_->refreshSureButton();
    selection_->reloadCarousel();
}

void SendRPListAllViewController::didCheckTypedUser(const std::shared_ptr<ZAVUser>& user)
{
    // The typed user is added without the own-number or invite checks of a row tap.
    appendToOtherSection(user);
    addUserAndRefreshSureButton(user);
    if (auto table = tableView())
        table->reloadData();
    selection_->reloadCarousel();
}

void SendRPListAllViewController::onSureClicked(UIControl&)
{
    // Without a full login, the login screen opens and nothing is sent.
    if (!ZAVContext::sharedContext()->isFullLogin()) {
        ZAVPageFlow::sharedPageflow()->showLogin();
        return;
    }
    const auto& users = *selection_->users();
    if (users.empty()) {
        SUAlertUtils::alert(kovaline::RecipientSelection::kNoneChosenText, std::nullopt);
        return;
    }
    // Catches the own number in users who reached the list without a row tap, such as typed ones.
    if (std::any_of(users.begin(), users.end(), [](const auto& user) { return isOwnNumber(*user); })) {
        SUAlertUtils::alert(kOwnNumber, kOwnNumberTitle);
        return;
    }
    // The list is captured, so the users stored on success are the ones that were sent.
    auto chosen = selection_->users();
    selection_->send(rpInfo_, [chosen] { ApiService::storeUsers(*chosen); },
        [](int32_t, const std::optional<std::string>& message) {
            // The service's message is shown under the send-error title.
            SUAlertUtils::alert(message, kovaline::RecipientSelection::kSendErrorTitle);
        });
}
