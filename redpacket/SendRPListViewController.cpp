/*
 * Implements the recent-contacts picker on top of SendListViewController and keeps the chosen
 * recipients in one RecipientSelection. The table rows, the typed-number check and the confirm
 * button all add to or read that selection. Every change then refreshes the confirm button and the
 * carousel together through selectionChanged. The flag shouldBeginEditing_ lets a search edit made
 * while the bar had no keyboard refuse the next keyboard request once. When the base class gives
 * way, the full picker replaces this screen and receives the packet.
 */
#include "redpacket/SendRPListViewController.h"

#include "account/AccountRules.h"
#include "account/TradePasswordOwner.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "redpacket/RecipientList.h"
#include "redpacket/SendRPListAllViewController.h"
#include "shared_utils/ui/SUAlertUtils.h"

using kovaline::RecipientList;
using kovaline::RecipientSelection;

void SendRPListViewController::viewDidLoad()
{
    // The selection is wired to this screen, the table and its own outlets before the base
    // viewDidLoad runs.
    selection_->attach(sharedAs<SendRPListViewController>(), outlets().tableView.lock(), selectionOutlets_, false);
    SendListViewController::viewDidLoad();
    // Starts permissive so the first tap on the search bar shows the keyboard.
    shouldBeginEditing_ = true;
    if (auto bar = outlets().sbUser.lock()) {
        bar->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(sharedAs<SendRPListViewController>()));
        // The screen is both the bar's delegate, which gives it textFieldShouldBeginEditing, and
        // the target of each editing change.
        bar->addTarget(sharedAs<SendRPListViewController>(), &SendRPListViewController::onSearchTextChanged, UIControlEventEditingChanged);
    }
}

bool SendRPListViewController::textFieldShouldBeginEditing(UITextField&)
{
    // The answer is read and then reset to true. A false left by onSearchTextChanged therefore
    // blocks exactly one request: the first tap after it is refused and the second is allowed.
    bool answer = shouldBeginEditing_;
    shouldBeginEditing_ = true;
    return answer;
}

void SendRPListViewController::onSearchTextChanged(UIControl&)
{
    auto bar = outlets().sbUser.lock();
    if (!bar)
        return;
    // A change that arrives while the bar is not first responder marks the next keyboard request
    // to be refused.
    if (!bar->isFirstResponder())
        shouldBeginEditing_ = false;
    if (bar->text().empty())
        bar->resignFirstResponder();
    // The search runs on the current text even when it is empty, after the keyboard has been given
    // up.
    searchByKey(bar->text());
}

void SendRPListViewController::giveWay(bool animated)
{
    auto pageFlow = ZAVPageFlow::sharedPageflow();
    // Falls back to the page flow's main storyboard when this screen has no storyboard of its own.
    auto board = storyboard() ? storyboard() : pageFlow->mainStoryboard();
    auto picker = std::dynamic_pointer_cast<SendRPListAllViewController>(
        pageFlow->replaceViewController(sharedAs<SendRPListViewController>(), kFullPickerScene, navigationController(), board, animated));
    // The packet is handed on only when the replacement really is a SendRPListAllViewController.
    if (picker)
        picker->setRpInfo(rpInfo_);
}

std::shared_ptr<UITableViewCell> SendRPListViewController::tableViewCellForRowAtIndexPath(UITableView& tableView,
    const NSIndexPath& indexPath)
{
    auto cell = SendListViewController::tableViewCellForRowAtIndexPath(tableView, indexPath);
    auto user = userAt(indexPath);
    // Each row drawn for a user already in the selection is selected again in the table without
    // animation, so the table's marks follow the selection.
    if (cell && user && RecipientList::holds(*selection_->users(), *user))
        tableView.selectRowAtIndexPath(indexPath, false);
    return cell;
}

void SendRPListViewController::selectionChanged()
{
    selection_->refreshSureButton();
    selection_->reloadCarousel();
}

void SendRPListViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    // Only an add that succeeds refreshes the button and the carousel; a refused add changes
    // nothing.
    if (selection_->add(userAt(indexPath)))
        selectionChanged();
}

void SendRPListViewController::tableViewDidDeselectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    if (auto user = userAt(indexPath)) {
        // A row with no user does nothing; for any other row, remove and the refresh run whether
        // or not the user was chosen.
        selection_->remove(*user);
        selectionChanged();
    }
}

void SendRPListViewController::didCheckTypedUser(const std::shared_ptr<ZAVUser>& user)
{
    // The typed user is first added as a row in the other section; the add result is ignored here
    // and the refresh always runs.
    appendToOtherSection(user);
    selection_->add(user);
    selectionChanged();
}

void SendRPListViewController::onCheckRefused(int32_t code, const std::optional<std::string>& message)
{
    RecipientPicker::onCheckRefused(code, message);
}

void SendRPListViewController::onSureClicked(UIControl&)
{
    // The checks run in a fixed order: an empty selection alerts, a login that is not full opens
    // the login screen, and only then is the packet sent.
    if (selection_->users()->empty()) {
        SUAlertUtils::alert(RecipientSelection::kNoneChosenText, std::nullopt);
        return;
    }
    if (!ZAVContext::sharedContext()->isFullLogin()) {
        ZAVPageFlow::sharedPageflow()->showLogin();
        return;
    }
    std::weak_ptr<SendRPListViewController> weakSelf = sharedAs<SendRPListViewController>();
    // Success needs no action here. On failure the not-registered code offers registration on this
    // screen and any other code shows the message over the tabs. The weak capture makes a screen
    // that is already gone ignore the reply.
    selection_->send(rpInfo_, [] { }, [weakSelf](int32_t code, const std::optional<std::string>& message) {
        auto screen = weakSelf.lock();
        if (!screen)
            return;
        if (code == kovaline::AccountRules::kNotRegisteredCode)
            kovaline::TradePasswordOwner::offerRegistration(screen);
        else
            kovaline::AccountRules::showOverTabs(message);
    });
}
