/*
 * Keeps the chosen recipients of a multi-recipient picker in one shared vector and shows them in
 * three places: the carousel it feeds as data source, the confirm button's title and state, and
 * the review link, which is shown only while someone is chosen. attach must run first, because
 * every view is reached through the weak outlets it stores. The review popup gets the vector
 * itself and edits it in place; when the popup ends, users_ is replaced by the list it hands back
 * and every view is refreshed. One send runs at a time. On success, the result screen takes the
 * picker's place.
 */
#include "redpacket/RecipientSelection.h"

#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/ZAVTheme.h"
#include "platform/kits/ImageLoader.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "redpacket/RecipientList.h"
#include "redpacket/SelectedUserViewController.h"
#include "redpacket/SendRedPaperResultViewController.h"
#include "shared_utils/ui/SUAlertUtils.h"
#include "shared_utils/ui/UINavigationController+SUNavigationControllerCategory.h"
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"

#include <fmt/format.h>

namespace kovaline {
namespace {

// A carousel item is 60 by 55 points: the 35-point picture sits at x 15, and the 50 by 15 name
// line starts at y 35, just under the picture.
constexpr CGRect kItemFrame { { 0, 0 }, { 60, 55 } };
constexpr CGRect kItemPictureFrame { { 15, 0 }, { 35, 35 } };
constexpr CGRect kItemNameFrame { { 5, 35 }, { 50, 15 } };
constexpr CGFloat kItemFontSize = 12;

// Falls back to the main storyboard when the picker has none, so both scenes can still be
// instantiated.
std::shared_ptr<UIStoryboard> storyboardOf(const UIViewController& screen)
{
    return screen.storyboard() ? screen.storyboard() : ZAVPageFlow::sharedPageflow()->mainStoryboard();
}

}

void RecipientSelection::attach(const std::shared_ptr<UIViewController>& picker, const std::shared_ptr<UITableView>& table,
    Outlets outlets, bool styledButton)
{
    picker_ = picker;
    table_ = table;
    outlets_ = std::move(outlets);
    styledButton_ = styledButton;
    // Multiple selection lets each row toggle on its own, and the rows' selected state mirrors
    // users_.
    if (table)
        table->setAllowsMultipleSelection(true);
    auto self = sharedAs<RecipientSelection>();
    if (auto carousel = outlets_.viewSelUsers.lock())
        carousel->setDataSource(self);
    if (auto link = outlets_.ulDetail.lock())
        link->addTarget(self, &RecipientSelection::openReview);
}

// A null user, or one isEqual to an entry already chosen, adds nothing and returns false. This
// keeps duplicates out of the carousel and the count.
bool RecipientSelection::add(const std::shared_ptr<ZAVUser>& user)
{
    if (!user || RecipientList::holds(*users_, *user))
        return false;
    users_->push_back(user);
    return true;
}

void RecipientSelection::remove(const ZAVUser& user)
{
    // Matching is by phone number, so a user without a number removes nothing.
    RecipientList::removeAll(*users_, user);
}

void RecipientSelection::refreshSureButton()
{
    auto button = outlets_.btnSure.lock();
    if (!button)
        return;
    bool chosen = !users_->empty();
    // With 3 chosen, the {} in kSureFormat becomes 3. With none chosen, kSureTitle is used.
    button->setTitle(chosen ? fmt::format(kSureFormat, users_->size()) : std::string(kSureTitle), UIControlStateNormal);
    // An unstyled button keeps whatever enabled state and colour the picker gave it.
    if (!styledButton_)
        return;
    button->setEnabled(chosen);
    button->setUserInteractionEnabled(chosen);
    button->setBackgroundColor(chosen ? ZAVTheme::sharedTheme()->ZAVBlue() : UIColor::darkGrayColor());
}

void RecipientSelection::reloadCarousel()
{
    auto carousel = outlets_.viewSelUsers.lock();
    if (!carousel)
        return;
    carousel->reloadData();
    // Integer half of the count: 5 chosen scrolls to index 2, 4 to index 2, and 0 to index 0.
    carousel->scrollToItemAtIndex(static_cast<long>(users_->size() / 2), false);
}

long RecipientSelection::numberOfItemsInCarousel(Carousel&)
{
    // Every carousel reload asks for the count, so the review link hides whenever the list is
    // empty.
    if (auto link = outlets_.ulDetail.lock())
        link->setHidden(users_->empty());
    return static_cast<long>(users_->size());
}

std::shared_ptr<UIView> RecipientSelection::carouselViewForItemAtIndex(Carousel&, long index, std::shared_ptr<UIView> reusingView)
{
    auto item = reusingView;
    // Only a new item gets its subviews built. A reused one keeps its tagged picture and name,
    // which are found again by tag below.
    if (!item) {
        item = UIView::create(kItemFrame);
        auto picture = UIView::create<UIImageView>(kItemPictureFrame);
        picture->setTag(kPictureTag);
        item->addSubview(picture);
        auto name = UIView::create<UILabel>(kItemNameFrame);
        name->setTag(kNameTag);
        name->setTextAlignment(NSTextAlignment::Center);
        name->setFont(UIFont::systemFontOfSize(kItemFontSize));
        item->addSubview(name);
    }
    // An index outside the list returns the item unfilled.
    if (index < 0 || index >= static_cast<long>(users_->size()))
        return item;
    const auto& user = (*users_)[static_cast<size_t>(index)];
    if (auto picture = std::dynamic_pointer_cast<UIImageView>(item->viewWithTag(kPictureTag)))
        ImageLoader::shared()->setImageWithURL(picture, user->pic(), ZAVApiUtil::defaultHeader());
    if (auto name = std::dynamic_pointer_cast<UILabel>(item->viewWithTag(kNameTag)))
        name->setText(user->name());
    return item;
}

void RecipientSelection::openReview()
{
    auto picker = picker_.lock();
    auto navigation = picker ? picker->navigationController() : nullptr;
    if (!navigation)
        return;
    auto popup = std::dynamic_pointer_cast<SelectedUserViewController>(
        storyboardOf(*picker)->instantiateViewControllerWithIdentifier(kReviewScene));
    if (!popup)
        return;
    // The popup gets users_ itself rather than a copy, so its row taps change the picker's list
    // directly.
    popup->setSelectedUsers(users_);
    popup->setDelegate(sharedAs<RecipientSelection>());
    SUPopupViewController::presentPopupViewController(navigation, popup, SUPopupViewController::AnimationType::Fade);
}

void RecipientSelection::selectUserViewControllerDidCancel(SelectedUserViewController&, const std::shared_ptr<Users>& users)
{
    // Cancel ends the same way as finish, because the popup has already put the list back before
    // it calls.
    reviewEnded(users);
}

void RecipientSelection::selectUserViewControllerDidFinished(SelectedUserViewController&, const std::shared_ptr<Users>& users)
{
    reviewEnded(users);
}

void RecipientSelection::reviewEnded(const std::shared_ptr<Users>& users)
{
    auto picker = picker_.lock();
    if (auto navigation = picker ? picker->navigationController() : nullptr)
        SUPopupViewController::dismissPopupViewControllerWithAnimationType(navigation, SUPopupViewController::AnimationType::Fade);
    // A null list becomes an empty one, so users_ is never null for the dereferences elsewhere.
    users_ = users ? users : std::make_shared<Users>();
    refreshSureButton();
    if (auto table = table_.lock())
        table->reloadData();
    reloadCarousel();
}

void RecipientSelection::send(const std::shared_ptr<RedPaperInfo>& rpInfo, std::function<void()> sent, Failed failed)
{
    // A second confirmation while a send is unanswered is dropped without any message.
    if (sending_)
        return;
    if (!rpInfo || rpInfo->rpId().empty()) {
        SUAlertUtils::alert(kNoPacketText, kSendErrorTitle);
        return;
    }
    sending_ = true;
    auto self = sharedAs<RecipientSelection>();
    // The request holds the picker until the answer.
    auto picker = picker_.lock();
    std::make_shared<ZAVApi>()->send_redpaper(rpInfo->rpId(), *users_,
        [self, picker, rpInfo, sent = std::move(sent), failed = std::move(failed)](
            int32_t code, const std::optional<std::string>& message, std::nullptr_t) {
            // The flag is cleared before either branch, so a failed send can be confirmed again.
            self->sending_ = false;
            // The send answers the service's status unchanged; only its success status sent the
            // packet, not any other positive status.
            if (code != kSentStatus) {
                failed(code, message);
                return;
            }
            // sent runs before the screen is replaced. The captured picker keeps picker_ alive
            // until showSent.
            sent();
            self->showSent(rpInfo);
        });
}

// If there is no navigation controller or the scene is not a result screen, nothing is shown,
// although sent has already run.
void RecipientSelection::showSent(const std::shared_ptr<RedPaperInfo>& rpInfo)
{
    auto picker = picker_.lock();
    auto navigation = picker ? picker->navigationController() : nullptr;
    if (!navigation)
        return;
    auto result = std::dynamic_pointer_cast<SendRedPaperResultViewController>(
        storyboardOf(*picker)->instantiateViewControllerWithIdentifier(kSentScene));
    if (!result)
        return;
    result->setRpInfo(rpInfo);
    // The result screen replaces the picker in the navigation stack, so going back skips the
    // picker.
    SUNavigationControllerCategory::replaceViewController(*navigation, picker, result, true);
}

}
