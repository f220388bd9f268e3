/*
 * Builds, searches and shows a picker's sections of users, and checks a typed number with the
 * service. `buildSections` makes the whole lists (`orgContacts_`, with their keys in
 * `contactsKeys_`), and `keepMatching` copies the users that match a search into `contacts_`,
 * which every table callback reads. `viewDidLoad` either takes all three lists from the session
 * cache or leaves building to the subclass's `initData`, which ends in `initViewWithData` or
 * `showBuilt`. A typed eleven-digit number goes through `onSendNoUser`, the service and
 * `onPhoneChecked`, then the subclass hook and an emptied search.
 */
#include "bank/RecipientPicker.h"

#include "account/AccountRules.h"
#include "account/ReadableText.h"
#include "bank/SendToViewController.h"
#include "core/api/ApiService.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVCheckPhoneResult.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/ZAVTheme.h"
#include "platform/foundation/Utf16.h"
#include "platform/kits/CallbackAlertView.h"
#include "platform/kits/ImageLoader.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImageView.h"
#include "shared_utils/foundation/NSString+SUStringCategory.h"
#include "shared_utils/ui/SUAlertUtils.h"
#include "shared_utils/ui/SURichTextView.h"
#include "shared_utils/ui/UIViewController+SUProcessView.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace kovaline {
namespace {

// The whole text of a cell uses the number size; only the name, set as bold text, gets the larger
// name size.
constexpr CGFloat kNumberFontSize = 12;
constexpr CGFloat kNameFontSize = 14;
constexpr CGFloat kPickerHeaderFontSize = 16;
constexpr CGRect kPickerHeaderLabelFrame { { 13, 0 }, { 250, 30 } };
constexpr const char* kDefaultHeader = "icon_default_header";

// Lowers only ASCII letters; the cast to unsigned char keeps `tolower` defined for the bytes of
// multi-byte UTF-8 characters, which pass through unchanged.
std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool containsIgnoringCase(const std::optional<std::string>& text, const std::string& loweredKey)
{
    return text && lowered(*text).find(loweredKey) != std::string::npos;
}

// A user matches when the key is found in the lowered name, in the lowered pinyin of the name, or
// in the number; for example the key "ab" matches a user named "ABC", and "1380" matches any
// number containing those digits.
bool matchesSearch(const ZAVUser& user, const std::string& loweredKey)
{
    if (containsIgnoringCase(user.name(), loweredKey))
        return true;
    if (user.name() && lowered(SUStringCategory::pinyin(*user.name())).find(loweredKey) != std::string::npos)
        return true;
    return containsIgnoringCase(user.phonenumber(), loweredKey);
}

// The users of the sections that match the key (all of them for no key or an empty one), in
// sections of the same keys and titles; how many they are.
size_t keepMatching(const RecipientPicker::Sections& sections, const std::optional<std::string>& key,
    RecipientPicker::Sections& kept)
{
    // A missing or empty key takes every user, so `lowered` is never called for it.
    bool blank = !key || key->empty();
    auto loweredKey = blank ? std::string() : lowered(*key);
    kept.clear();
    size_t matches = 0;
    for (const auto& section : sections) {
        // Every section is kept, even with no match, so the shown sections stay index for index
        // with `orgContacts_` and with `contactsKeys_`, the table's index titles.
        auto filtered = ContactWrap::withKey(section->key());
        filtered->setTitle(section->title());
        for (const auto& user : section->values()) {
            if (blank || matchesSearch(*user, loweredKey))
                filtered->values().push_back(user);
        }
        matches += filtered->values().size();
        kept.push_back(std::move(filtered));
    }
    return matches;
}

bool isOwnPhone(const std::optional<std::string>& phone)
{
    // False when no user is logged in or the logged-in user has no stored phone.
    const auto& user = ZAVContext::sharedContext()->user();
    return user && user->phone() && phone == user->phone();
}

}

RecipientPicker::Built RecipientPicker::buildSections(const Users& users, const Users& recent, bool withRecent)
{
    Built built;
    *built.orgContacts = ContactWrap::letterSections();
    // The letter sections come first, so the keys list starts with them in the same order.
    for (const auto& section : *built.orgContacts)
        built.contactsKeys->push_back(section->key());
    Users rest = users;
    // Recent users are taken out of the rest by number, so a recent recipient appears only in "*";
    // recent users with no number exclude nobody.
    if (withRecent && !recent.empty()) {
        auto section = ContactWrap::withKey(kRecentKey);
        section->setTitle(kRecentTitle);
        std::unordered_set<std::string> recentPhones;
        for (const auto& user : recent) {
            if (user->phonenumber())
                recentPhones.insert(*user->phonenumber());
            section->insertSorted(user);
        }
        std::erase_if(rest, [&](const auto& user) { return user->phonenumber() && recentPhones.contains(*user->phonenumber()); });
        built.contactsKeys->push_back(kRecentKey);
        built.orgContacts->push_back(section);
    }
    built.contactsKeys->push_back(ContactWrap::kOtherKey);
    // "#" is always last; `sortIntoSections` then puts each remaining user into one of the
    // sections already built.
    built.orgContacts->push_back(ContactWrap::withKey(ContactWrap::kOtherKey));
    ContactWrap::sortIntoSections(rest, *built.orgContacts);
    // The first shown lists are a full copy of the whole lists; `listed` is the total number of
    // users in them.
    built.listed = keepMatching(*built.orgContacts, std::nullopt, *built.contacts);
    return built;
}

std::shared_ptr<RecipientPicker> RecipientPicker::picker()
{
    // A shared pointer to this controller, given to the search bar and table as delegate and
    // captured by the phone check's callback so the controller outlives the request.
    return sharedAs<RecipientPicker>();
}

void RecipientPicker::viewDidLoad()
{
    SUBaseViewController::viewDidLoad();
    auto loader = kovaline::ImageLoader::shared();
    // Both the memory and the disk images of the shared loader are cleared on every load.
    loader->clearMemory();
    loader->clearDisk();
    auto self = picker();
    if (auto bar = outlets_.sbUser.lock())
        bar->setSearchDelegate(std::static_pointer_cast<UISearchBarDelegate>(self));
    if (auto table = tableView()) {
        table->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
        table->setTableDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    }
    // Cached lists replace the build entirely: `initData` is not called and `loadedFromCache_`
    // tells subclasses so.
    if (takeCache()) {
        loadedFromCache_ = true;
        if (auto table = tableView())
            table->reloadData();
        return;
    }
    // Fresh empty lists, so the table reads nothing cached until the subclass's build arrives.
    contactsKeys_ = std::make_shared<Keys>();
    orgContacts_ = std::make_shared<Sections>();
    contacts_ = std::make_shared<Sections>();
    initData();
}

void RecipientPicker::touchesEnded(const UITouch&)
{
    view()->endEditing(true);
}

bool RecipientPicker::takeCache()
{
    if (!keepsCache())
        return false;
    auto keys = cacheKeys();
    auto& cache = ZAVContext::sharedContext()->cache();
    auto entry = [&](const char* key) { return cache.find(key); };
    // All four entries must be present; the `orgDatas` entry is only checked for presence, never
    // read.
    if (entry(keys.orgDatas) == cache.end() || entry(keys.contactsKeys) == cache.end() || entry(keys.orgContacts) == cache.end()
        || entry(keys.contacts) == cache.end())
        return false;
    auto contactsKeys = std::any_cast<std::shared_ptr<Keys>>(&cache[keys.contactsKeys]);
    auto orgContacts = std::any_cast<std::shared_ptr<Sections>>(&cache[keys.orgContacts]);
    auto contacts = std::any_cast<std::shared_ptr<Sections>>(&cache[keys.contacts]);
    // An entry holding another type makes `any_cast` return null, and the cache is then not used.
    if (!contactsKeys || !orgContacts || !contacts)
        return false;
    contactsKeys_ = *contactsKeys;
    orgContacts_ = *orgContacts;
    contacts_ = *contacts;
    return true;
}

void RecipientPicker::writeCache()
{
    if (!keepsCache())
        return;
    auto keys = cacheKeys();
    auto& cache = ZAVContext::sharedContext()->cache();
    cache[keys.orgDatas] = orgContacts_;
    cache[keys.contactsKeys] = contactsKeys_;
    cache[keys.orgContacts] = orgContacts_;
    cache[keys.contacts] = contacts_;
}

void RecipientPicker::initViewWithData(const std::optional<Users>& users)
{
    // A missing list builds sections with no contacts but with the recent ones, and is not cached.
    orgDatas_ = users.value_or(Users());
    showBuilt(buildSections(orgDatas_, ApiService::restoreUsers(), true), users.has_value());
}

void RecipientPicker::showBuilt(Built built, bool keep)
{
    contactsKeys_ = std::move(built.contactsKeys);
    orgContacts_ = std::move(built.orgContacts);
    contacts_ = std::move(built.contacts);
    // Clearing the key hides the no-match view, since `showMatches` needs a key to show it.
    lastSearchKey_ = std::nullopt;
    showMatches(built.listed);
    if (keep)
        writeCache();
}

void RecipientPicker::searchByKey(const std::optional<std::string>& key)
{
    lastSearchKey_ = key;
    // `contacts_` is refilled in place, so the same lists held in the cache change with each
    // search.
    showMatches(keepMatching(*orgContacts_, key, *contacts_));
}

void RecipientPicker::showMatches(size_t matches)
{
    if (auto table = tableView())
        table->reloadData();
    if (!togglesNoMatchView())
        return;
    const auto& key = lastSearchKey_;
    if (auto noUser = outlets_.viewNoUser.lock())
        noUser->setHidden(!(matches == 0 && key && kovaline::utf16Length(*key) >= kPhoneLength));
}

void RecipientPicker::searchBarSearchButtonClicked(UISearchBar& searchBar)
{
    searchByKey(searchBar.text());
    searchBar.resignFirstResponder();
}

void RecipientPicker::scrollViewWillBeginDragging(UIScrollView&)
{
    if (auto bar = outlets_.sbUser.lock(); bar && bar->isFirstResponder())
        bar->resignFirstResponder();
}

void RecipientPicker::onCancelClicked(UIControl&)
{
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void RecipientPicker::onSendNoUser(UIControl&)
{
    // Only a key of exactly eleven UTF-16 units is checked with the service; anything else does
    // nothing.
    if (!lastSearchKey_ || kovaline::utf16Length(*lastSearchKey_) != kPhoneLength)
        return;
    std::string phone = *lastSearchKey_;
    if (!kovaline::ReadableText::check(phone))
        return;
    if (refusesOwnNumber() && isOwnPhone(phone)) {
        SUAlertUtils::alert(kOwnNumber, kOwnNumberTitle);
        return;
    }
    auto self = picker();
    // The process view stays until `onPhoneChecked` hides it, whatever the answer.
    SUProcessView::showProcessViewToView(self);
    std::make_shared<ZAVApi>()->varify_phone_query(phone,
        [self, phone](int32_t code, const std::optional<std::string>& message, std::shared_ptr<ZAVCheckPhoneResult> result) {
            self->onPhoneChecked(phone, code, message, result);
        });
}

void RecipientPicker::onPhoneChecked(const std::string& phone, int32_t code, const std::optional<std::string>& message,
    const std::shared_ptr<ZAVCheckPhoneResult>& result)
{
    SUProcessView::hideProcessView(*this);
    // Codes below 1 are failures: one code shows the time-billing alert, the others go to
    // `onCheckRefused`.
    if (code < 1) {
        if (code == -266)
            SUAlertUtils::alert(kTimeBilled, std::nullopt);
        else
            onCheckRefused(code, message);
        return;
    }
    if (!result || !result->isEffective()) {
        SUAlertUtils::alert(kNotOperatorUser, "");
        return;
    }
    // The number is stored locally as both name and number, and the new user takes the same number
    // as name.
    ZAVContext::sharedContext()->storeUserToLocalAddressBook(phone, phone);
    auto user = std::make_shared<ZAVUser>();
    user->setName(phone);
    user->setPhonenumber(phone);
    user->setIsRegist(result->isFluxUser());
    didCheckTypedUser(user);
    if (auto bar = outlets_.sbUser.lock())
        bar->setText("");
    searchByKey("");
}

void RecipientPicker::onCheckRefused(int32_t, const std::optional<std::string>& message)
{
    kovaline::AccountRules::showOverTabs(message);
}

void RecipientPicker::openGiveForm(const std::shared_ptr<ZAVUser>& user)
{
    auto pageFlow = ZAVPageFlow::sharedPageflow();
    // The picker's own storyboard is preferred; without a form or a navigation controller nothing
    // opens.
    auto board = storyboard() ? storyboard() : pageFlow->mainStoryboard();
    auto form = std::dynamic_pointer_cast<SendToViewController>(board ? board->instantiateViewControllerWithIdentifier(kGiveScene) : nullptr);
    auto navigation = navigationController();
    if (!form || !navigation)
        return;
    form->setUser(user);
    navigation->pushViewController(form, true);
}

std::string RecipientPicker::sectionKey(long section) const
{
    return section >= 0 && section < static_cast<long>(contactsKeys_->size()) ? (*contactsKeys_)[static_cast<size_t>(section)] : "";
}

bool RecipientPicker::appendToOtherSection(const std::shared_ptr<ZAVUser>& user)
{
    // Any section already listing an equal user stops the append, so a user is never listed twice.
    for (const auto& section : *orgContacts_) {
        for (const auto& listed : section->values()) {
            if (listed->isEqual(user.get()))
                return false;
        }
    }
    for (size_t index = 0; index < orgContacts_->size(); ++index) {
        if ((*orgContacts_)[index]->key() != ContactWrap::kOtherKey)
            continue;
        (*orgContacts_)[index]->values().push_back(user);
        // The same index works in `contacts_` because `keepMatching` keeps one shown section per
        // whole section; the user is added there whatever the current search.
        if (index < contacts_->size())
            (*contacts_)[index]->values().push_back(user);
    }
    return true;
}

std::shared_ptr<ZAVUser> RecipientPicker::userAt(const NSIndexPath& indexPath) const
{
    if (indexPath.section < 0 || indexPath.section >= static_cast<long>(contacts_->size()))
        return nullptr;
    const auto& values = (*contacts_)[static_cast<size_t>(indexPath.section)]->values();
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(values.size()))
        return nullptr;
    return values[static_cast<size_t>(indexPath.row)];
}

void RecipientPicker::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath)
{
    // Only a full login may choose; otherwise the login screen opens and the row is ignored.
    if (!ZAVContext::sharedContext()->isFullLogin()) {
        ZAVPageFlow::sharedPageflow()->showLogin();
        return;
    }
    if (auto user = userAt(indexPath))
        didChooseUser(user);
}

long RecipientPicker::numberOfSectionsInTableView(UITableView&)
{
    return static_cast<long>(contacts_->size());
}

long RecipientPicker::tableViewNumberOfRowsInSection(UITableView&, long section)
{
    if (section < 0 || section >= static_cast<long>(contacts_->size()))
        return 0;
    return static_cast<long>((*contacts_)[static_cast<size_t>(section)]->values().size());
}

std::vector<std::string> RecipientPicker::sectionIndexTitlesForTableView(UITableView&)
{
    return *contactsKeys_;
}

std::optional<CGFloat> RecipientPicker::tableViewHeightForHeaderInSection(UITableView& tableView, long section)
{
    // Sections with no rows get a header of height 0, so filtered-out letters leave no gap.
    return tableViewNumberOfRowsInSection(tableView, section) > 0 ? kHeaderHeight : 0;
}

std::string RecipientPicker::headerText(long section) const
{
    if (section < 0 || section >= static_cast<long>(contacts_->size()))
        return "";
    return (*contacts_)[static_cast<size_t>(section)]->title();
}

std::shared_ptr<UIView> RecipientPicker::tableViewViewForHeaderInSection(UITableView& tableView, long section)
{
    // An empty section's header has no height: nothing of it shows.
    if (tableViewNumberOfRowsInSection(tableView, section) == 0)
        return nullptr;
    auto header = UIView::create(CGRectMake(0, 0, tableView.bounds().size.width, kHeaderHeight));
    header->setBackgroundColor(UIColor::colorWithRed(0.97, 0.97, 0.97, 1.0));
    auto label = UIView::create<UILabel>(kPickerHeaderLabelFrame);
    label->setBackgroundColor(UIColor::clearColor());
    label->setFont(UIFont::systemFontOfSize(kPickerHeaderFontSize));
    label->setTextColor(UIColor::blackColor());
    label->setText(headerText(section));
    header->addSubview(label);
    return header;
}

std::shared_ptr<UITableViewCell> RecipientPicker::tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    auto user = userAt(indexPath);
    // A missing cell is returned as is; a row outside the lists gets an unfilled cell.
    if (!cell || !user)
        return cell;
    if (auto picture = std::dynamic_pointer_cast<UIImageView>(cell->viewWithTag(kPictureTag)))
        kovaline::ImageLoader::shared()->setImageWithURL(picture, user->pic(), UIImage::imageNamed(kDefaultHeader));
    if (auto text = std::dynamic_pointer_cast<SURichTextView>(cell->viewWithTag(kNameTag))) {
        auto name = user->name().value_or("");
        text->setFont(UIFont::systemFontOfSize(kNumberFontSize));
        text->setBoldFont(UIFont::systemFontOfSize(kNameFontSize));
        text->setBoldColor(ZAVTheme::sharedTheme()->ZAVBlue());
        text->setText(name + " " + user->phonenumber().value_or(""));
        // Only the name is drawn bold, in the bold font and the theme's blue; the number after the
        // space keeps the smaller font.
        text->setBoldTextArray({ name });
    }
    return cell;
}

}
