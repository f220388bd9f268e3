/*
 * Builds the friend picker. loadAllUsers reads the address book off the main thread and keeps the
 * contacts whose number passes the service's phone pattern, and getUserFromServer asks the API
 * which of them are users. initWithAllLocalUsers splits them into registered users (section 0) and
 * other contacts (section 1), and searchByKey filters both into the lists the table shows. A build
 * with the service's answer is stored in the context cache under four keys, and viewDidLoad
 * restores from those instead of loading again. A row leads to the send form through gotoPage; a
 * button does the same, with an invite alert first for anyone not registered.
 */
#include "bank/FriendsViewController.h"

#include "account/AccountRules.h"
#include "bank/SendToViewController.h"
#include "core/api/ApiService.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/PhoneFilter.h"
#include "core/session/ZAVContext.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/kits/ImageLoader.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIStoryboard.h"
#include "shared_utils/foundation/NSObject+SUObjectCategory.h"
#include "shared_utils/foundation/NSString+SUStringCategory.h"
#include "shared_utils/foundation/SUStringUtils.h"
#include "shared_utils/ui/SUAlertUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <cctype>

namespace {

constexpr const char* kZavUsersKey = "zavUsers";
constexpr const char* kContactUsersKey = "contactUsers";
constexpr const char* kCurrentZavDataKey = "currentZavData";
constexpr const char* kCurrentContactDataKey = "currentContactData";
constexpr const char* kSendToScene = "SendToViewController";
constexpr const char* kSectionTitles[] = { "Kovaline好友", "通讯录好友" };
constexpr const char* kNoAccessMessage = "请在 设置->隐私->通讯录 里面开放本应用的权限";
constexpr const char* kOwnNumberMessage = "您不能给自己赠送流量或红包";
constexpr const char* kOwnNumberTitle = "提示";
constexpr const char* kInviteTitleFormat = "是否邀请{}并赠送流量";
constexpr const char* kCancelTitle = "取消";
constexpr const char* kContinueTitle = "继续";
constexpr const char* kGiveTitle = "送流量";
constexpr const char* kInviteTitle = "邀请";
constexpr const char* kConfirmTitle = "确定";
constexpr CGFloat kHeaderHeight = 30;
constexpr CGRect kHeaderLabelFrame { { 13, 0 }, { 250, 30 } };
constexpr CGFloat kHeaderGray = 0.97F;
constexpr CGFloat kHeaderFontSize = 16;

using Users = std::vector<std::shared_ptr<ZAVUser>>;
using Contacts = std::vector<std::shared_ptr<AddBookWrap>>;

Contacts matchingContacts(const Contacts& contacts, const std::optional<std::string>& pattern)
{
    kovaline::PhoneFilter filter(pattern);
    Contacts kept;
    for (const auto& contact : contacts) {
        if (filter.keeps(contact->phonenumber()))
            kept.push_back(contact);
    }
    return kept;
}

std::string foldedCase(std::string text)
{
    // Casting through unsigned char keeps std::tolower defined for the bytes of non-ASCII text.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Whether the name, the pinyin of the name or the phone contains the folded key.
bool matches(const std::optional<std::string>& name, const std::optional<std::string>& phone, const std::string& key)
{
    // The key arrives folded and each text is folded here, so "ZH" finds "Zhang" through the name
    // or its pinyin.
    auto contains = [&](const std::string& text) { return foldedCase(text).find(key) != std::string::npos; };
    const std::string shownName = name.value_or("");
    return contains(shownName) || contains(SUStringCategory::pinyin(shownName)) || contains(phone.value_or(""));
}

template <class Entry>
std::vector<std::shared_ptr<Entry>> filtered(const std::vector<std::shared_ptr<Entry>>& entries, const std::optional<std::string>& key)
{
    // A blank key, including none, keeps every entry.
    if (SUStringUtils::isStringBlank(key))
        return entries;
    const auto folded = foldedCase(*key);
    std::vector<std::shared_ptr<Entry>> kept;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(kept),
        [&](const auto& entry) { return matches(entry->name(), entry->phonenumber(), folded); });
    return kept;
}

template <class Value>
const Value* cached(const ZAVContext::Cache& cache, const char* key)
{
    auto found = cache.find(key);
    // any_cast to a pointer gives null for a value stored as another type, so such an entry counts
    // as missing.
    return found == cache.end() ? nullptr : std::any_cast<Value>(&found->second);
}

const std::optional<std::string>& phoneOf(const FriendsViewController::Friend& chosen)
{
    // The reference points into the entry, so it stays valid only while the friend is held.
    return std::visit([](const auto& entry) -> const std::optional<std::string>& { return entry->phonenumber(); }, chosen);
}

std::optional<FriendsViewController::Friend> friendOf(const std::any& value)
{
    // Null pointers are refused, so a button or alert carrying one leads nowhere.
    if (const auto* user = std::any_cast<std::shared_ptr<ZAVUser>>(&value); user && *user)
        return *user;
    if (const auto* contact = std::any_cast<std::shared_ptr<AddBookWrap>>(&value); contact && *contact)
        return *contact;
    return std::nullopt;
}

std::any anyOf(const FriendsViewController::Friend& chosen)
{
    // Wraps the shared pointer itself, so friendOf recovers the same alternative.
    return std::visit([](const auto& entry) { return std::any(entry); }, chosen);
}

}

void FriendsViewController::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    auto screen = sharedAs<FriendsViewController>();
    if (auto bar = outlets_.sbUser.lock())
        bar->setDelegate(screen);
    if (auto table = outlets_.tableView.lock()) {
        table->setTableDelegate(screen);
        table->setDataSource(screen);
    }
    // A restored cache skips the address book and the server entirely, and the loading view is
    // hidden at once.
    if (restoreFromCache()) {
        if (auto loading = outlets_.viewLoading.lock())
            loading->setHidden(true);
        if (auto table = outlets_.tableView.lock())
            table->reloadData();
        return;
    }
    loadAllUsers();
}

bool FriendsViewController::restoreFromCache()
{
    const auto& cache = ZAVContext::sharedContext()->cache();
    const auto* users = cached<Users>(cache, kZavUsersKey);
    const auto* contacts = cached<Contacts>(cache, kContactUsersKey);
    const auto* currentUsers = cached<Users>(cache, kCurrentZavDataKey);
    const auto* currentContacts = cached<Contacts>(cache, kCurrentContactDataKey);
    // All four entries must be there; one missing means a full load.
    if (!users || !contacts || !currentUsers || !currentContacts)
        return false;
    zavUsers_ = *users;
    contactUsers_ = *contacts;
    currentZavData_ = *currentUsers;
    currentContactData_ = *currentContacts;
    return true;
}

void FriendsViewController::storeInCache() const
{
    auto& cache = ZAVContext::sharedContext()->cache();
    // The vectors are copied, but the users and contacts in them are shared with this screen, so
    // later changes to an entry also show in the cache.
    cache[kZavUsersKey] = zavUsers_;
    cache[kContactUsersKey] = contactUsers_;
    cache[kCurrentZavDataKey] = currentZavData_;
    cache[kCurrentContactDataKey] = currentContactData_;
}

void FriendsViewController::loadAllUsers()
{
    // Only the address-book read leaves the main thread; what it found comes back to it before
    // anything else is touched.
    auto context = ZAVContext::sharedContext();
    auto screen = sharedAs<FriendsViewController>();
    DispatchQueue::global().async([context, screen] {
        context->loadLocalUserWithCallback([screen](bool granted, const ZAVContext::AddressBookList& list) {
            DispatchQueue::main().async([screen, granted, list] {
                if (!granted) {
                    // A refusal shows an alert tagged so that its answer pops the screen, and
                    // builds empty lists without caching them.
                    auto alert = UIAlertView::create("", kNoAccessMessage, screen, kConfirmTitle, {});
                    alert->setTag(kNoAccessAlertTag);
                    alert->show();
                    screen->initWithAllLocalUsers({}, std::nullopt);
                    return;
                }
                // The number of address-book entries is the progress bar's whole; the bar steps to
                // 1 at once.
                screen->localUserCount_ = static_cast<int32_t>(list.size());
                screen->showLoadingProgress(1);
                ApiService::getInitParameterWithBlock([screen, list](const std::shared_ptr<ApiService>& service) {
                    // Without a service object the filter gets no pattern.
                    screen->getUserFromServer(matchingContacts(list, service ? service->phoneRegular() : std::nullopt));
                });
            });
        });
    });
}

void FriendsViewController::getUserFromServer(const std::vector<std::shared_ptr<AddBookWrap>>& contacts)
{
    // Jumps the bar to half the matching contacts, e.g. 40 of them to 20, when that is ahead of
    // where the bar is.
    showLoadingProgress(static_cast<int32_t>(static_cast<double>(contacts.size()) * 0.5));
    // Stopping an earlier timer first keeps a single ticker running.
    stopProgressTimer();
    std::weak_ptr<FriendsViewController> weak = sharedAs<FriendsViewController>();
    // Repeats every kTickSeconds while the request runs; the weak capture lets a closed screen go.
    prgTimer_ = NSTimer::scheduledTimerWithTimeInterval(kTickSeconds, true, [weak](NSTimer&) {
        if (auto screen = weak.lock())
            screen->onLoadingZavUser();
    });
    auto screen = sharedAs<FriendsViewController>();
    std::make_shared<ZAVApi>()->get_user_list(contacts,
        [screen, contacts](int32_t, const std::optional<std::string>& message, std::optional<Users> users) {
            // The code is not read: only a missing list counts as failure, which shows the message
            // and still builds the lists, with every contact in section 1.
            if (!users)
                kovaline::AccountRules::showOverTabs(message);
            screen->initWithAllLocalUsers(contacts, users);
        });
}

void FriendsViewController::initWithAllLocalUsers(const std::vector<std::shared_ptr<AddBookWrap>>& contacts,
    const std::optional<std::vector<std::shared_ptr<ZAVUser>>>& users)
{
    stopProgressTimer();
    // Moves the bar to one short of full; searchByKey completes it.
    showLoadingProgress(localUserCount_ - 1);
    Users registered;
    Contacts others;
    for (const auto& contact : contacts) {
        std::shared_ptr<ZAVUser> user;
        if (users) {
            // Matches by exact phone number, scanning the whole answer for each contact.
            auto found = std::find_if(users->begin(), users->end(),
                [&](const auto& candidate) { return candidate && candidate->phonenumber() == contact->phonenumber(); });
            if (found != users->end())
                user = *found;
        }
        if (user) {
            // The user takes the address-book name and the contact takes the user's registration,
            // so both entries agree.
            user->setName(contact->name());
            contact->setIsRegist(user->isRegist());
        }
        // Worked split: for contacts A, B and C, with the answer holding A registered and B not,
        // section 0 gets A as a user and section 1 gets B and C as contacts.
        if (user && user->isRegist())
            registered.push_back(user);
        else
            others.push_back(contact);
    }
    zavUsers_ = std::move(registered);
    contactUsers_ = std::move(others);
    searchByKey(std::nullopt);
    // Only a build with the address book open and the service's answer is kept: a refused
    // access or a failed answer is tried again at the next opening.
    if (users)
        storeInCache();
}

void FriendsViewController::searchByKey(const std::optional<std::string>& key)
{
    // Fills the bar; showLoadingProgress ignores this while localUserCount_ is below 1.
    showLoadingProgress(localUserCount_);
    currentContactData_ = filtered(contactUsers_, key);
    currentZavData_ = filtered(zavUsers_, key);
    if (auto table = outlets_.tableView.lock())
        table->reloadData();
    std::weak_ptr<FriendsViewController> weak = sharedAs<FriendsViewController>();
    // A one-shot timer hides the loading view after kHideLoadingSeconds, so the full bar shows
    // briefly; it is scheduled again by every search.
    NSTimer::scheduledTimerWithTimeInterval(kHideLoadingSeconds, false, [weak](NSTimer&) {
        if (auto screen = weak.lock())
            screen->onFinishedLoadZavUsers();
    });
}

void FriendsViewController::showLoadingProgress(int32_t count)
{
    // The bar only moves forward, and only once the local count is known: with 40 local and 20
    // shown, 15 is ignored and 41 becomes 40, shown as "40/40" at 1.0.
    if (localUserCount_ < 1 || count <= currentUserIndex_)
        return;
    currentUserIndex_ = std::min(count, localUserCount_);
    if (auto counter = outlets_.rtContact.lock()) {
        counter->setText(fmt::format("{}/{}", currentUserIndex_, localUserCount_));
        counter->setBoldText(std::to_string(currentUserIndex_));
    }
    if (auto progress = outlets_.pgrLoading.lock())
        progress->setProgress(static_cast<float>(currentUserIndex_) / static_cast<float>(localUserCount_));
}

void FriendsViewController::onLoadingZavUser()
{
    // Steps one at a time but stops one short of full, e.g. at 39 of 40, until the answer arrives.
    showLoadingProgress(std::min(currentUserIndex_ + 1, localUserCount_ - 1));
}

void FriendsViewController::onFinishedLoadZavUsers()
{
    if (auto loading = outlets_.viewLoading.lock())
        loading->setHidden(true);
}

void FriendsViewController::stopProgressTimer()
{
    if (prgTimer_)
        prgTimer_->invalidate();
    prgTimer_ = nullptr;
}

long FriendsViewController::tableViewNumberOfRowsInSection(UITableView&, long section)
{
    return static_cast<long>(section == 0 ? currentZavData_.size() : currentContactData_.size());
}

std::optional<FriendsViewController::Friend> FriendsViewController::rowObject(const NSIndexPath& indexPath) const
{
    // Negative rows are refused before the cast to size_t, which would turn them into huge
    // indices.
    if (indexPath.row < 0)
        return std::nullopt;
    auto row = static_cast<size_t>(indexPath.row);
    if (indexPath.section == 0 && row < currentZavData_.size())
        return currentZavData_[row];
    if (indexPath.section == 1 && row < currentContactData_.size())
        return currentContactData_[row];
    return std::nullopt;
}

std::shared_ptr<UITableViewCell> FriendsViewController::tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCell);
    auto chosen = rowObject(indexPath);
    if (!cell || !chosen)
        return cell;
    auto picture = std::dynamic_pointer_cast<UIImageView>(cell->viewWithTag(kPictureTag));
    // Only users have a picture address; contacts get the default header image, which also
    // replaces the image a reused cell held.
    if (const auto* user = std::get_if<std::shared_ptr<ZAVUser>>(&*chosen)) {
        if (picture)
            kovaline::ImageLoader::shared()->setImageWithURL(picture, (*user)->pic(), ZAVApiUtil::defaultHeader());
    } else if (picture) {
        picture->setImage(ZAVApiUtil::defaultHeader());
    }
    auto name = std::visit([](const auto& entry) { return entry->name(); }, *chosen);
    if (auto label = std::dynamic_pointer_cast<UILabel>(cell->viewWithTag(kNameTag)))
        label->setText(name);
    if (auto label = std::dynamic_pointer_cast<UILabel>(cell->viewWithTag(kPhoneTag)))
        label->setText(phoneOf(*chosen));
    if (auto button = std::dynamic_pointer_cast<UIButton>(cell->viewWithTag(kButtonTag))) {
        button->setTitle(indexPath.section == 0 ? kGiveTitle : kInviteTitle, UIControlStateNormal);
        // The button carries its own row's friend, so its tap needs no index path.
        SUObjectCategory::setDumpObject(*button, anyOf(*chosen));
        // Removing this screen's earlier target before adding it again keeps a reused cell's
        // button to one call per tap.
        button->removeTarget(this, UIControlEventTouchUpInside);
        button->addTarget(sharedAs<FriendsViewController>(), &FriendsViewController::onFriendClicked, UIControlEventTouchUpInside);
    }
    return cell;
}

std::optional<CGFloat> FriendsViewController::tableViewHeightForHeaderInSection(UITableView& tableView, long section)
{
    // An empty section gets a zero-height header, which hides its title.
    return tableViewNumberOfRowsInSection(tableView, section) == 0 ? 0 : kHeaderHeight;
}

std::shared_ptr<UIView> FriendsViewController::tableViewViewForHeaderInSection(UITableView& tableView, long section)
{
    auto header = UIView::create(CGRectMake(0, 0, tableView.bounds().size.width, kHeaderHeight));
    header->setBackgroundColor(UIColor::colorWithRed(kHeaderGray, kHeaderGray, kHeaderGray, 1));
    auto label = UIView::create<UILabel>(kHeaderLabelFrame);
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextColor(UIColor::blackColor());
    label->setFont(UIFont::systemFontOfSize(kHeaderFontSize));
    // Every section other than 0 gets the second title.
    label->setText(kSectionTitles[section == 0 ? 0 : 1]);
    header->addSubview(label);
    return header;
}

void FriendsViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    auto chosen = rowObject(indexPath);
    if (!chosen)
        return;
    const auto& user = ZAVContext::sharedContext()->user();
    const auto& phone = phoneOf(*chosen);
    // A row whose number is the logged-in user's own stops with an alert; the check applies only
    // when both numbers are present.
    if (user && phone && user->phone() == phone) {
        SUAlertUtils::alert(kOwnNumberMessage, kOwnNumberTitle);
        return;
    }
    gotoPage(*chosen);
}

void FriendsViewController::onFriendClicked(UIControl& sender)
{
    auto chosen = friendOf(SUObjectCategory::dumpObject(sender));
    if (!chosen)
        return;
    // A registered user goes to the form directly; any other friend first gets the invite alert,
    // which carries the friend for its answer.
    if (const auto* user = std::get_if<std::shared_ptr<ZAVUser>>(&*chosen); user && (*user)->isRegist()) {
        gotoPage(*chosen);
        return;
    }
    auto alert = UIAlertView::create(fmt::format(kInviteTitleFormat, phoneOf(*chosen).value_or("")), std::nullopt, sharedAs<FriendsViewController>(),
        kCancelTitle, { kContinueTitle });
    alert->setTag(kInviteAlertTag);
    SUObjectCategory::setDumpObject(*alert, anyOf(*chosen));
    alert->show();
}

void FriendsViewController::alertViewClickedButtonAtIndex(UIAlertView& alertView, long index)
{
    if (alertView.tag() == kNoAccessAlertTag) {
        if (auto navigation = navigationController())
            navigation->popViewControllerAnimated(true);
        return;
    }
    // Only the invite alert's second button, the continue one after cancel at 0, goes on.
    if (alertView.tag() != kInviteAlertTag || index != 1)
        return;
    if (auto chosen = friendOf(SUObjectCategory::dumpObject(alertView)))
        gotoPage(*chosen);
}

void FriendsViewController::gotoPage(const Friend& chosen)
{
    auto board = storyboard();
    auto navigation = navigationController();
    // Without a storyboard or a navigation controller, nothing opens.
    if (!board || !navigation)
        return;
    auto form = std::dynamic_pointer_cast<SendToViewController>(board->instantiateViewControllerWithIdentifier(kSendToScene));
    if (!form)
        return;
    // A contact is passed by name and number with false, while a user is passed whole.
    if (const auto* contact = std::get_if<std::shared_ptr<AddBookWrap>>(&chosen))
        form->setUserName((*contact)->name(), (*contact)->phonenumber(), false);
    else
        form->setUser(std::get<std::shared_ptr<ZAVUser>>(chosen));
    navigation->pushViewController(form, true);
}

void FriendsViewController::scrollViewWillBeginDragging(UIScrollView&)
{
    // Starting a scroll puts away the search bar's keyboard.
    if (auto bar = outlets_.sbUser.lock())
        bar->resignFirstResponder();
}

bool FriendsViewController::textFieldShouldReturn(UITextField& field)
{
    // The search runs only on return, with the field's whole text as the key.
    searchByKey(field.text());
    field.resignFirstResponder();
    return true;
}
