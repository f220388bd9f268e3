#pragma once

#include "core/model/ContactWrap.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableView.h"
#include "shared_utils/ui/SUBaseViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ZAVCheckPhoneResult;

namespace kovaline {

// The core of the recipient pickers: lettered sections "A" to "Z", the recent recipients ("*")
// when the picker shows them, and "#"; a search over names, their pinyin and numbers; a typed
// eleven-digit number checked with the service; and the built lists kept in the session cache
// under the picker's keys, so that a later opening shows them at once. A picker says how it
// builds (`initData`), under which keys it keeps its lists and what a chosen recipient does.
class RecipientPicker : public SUBaseViewController, public UITableViewDataSource, public UITableViewDelegate, public UISearchBarDelegate {
public:
    using Users = ContactWrap::Users;
    using Sections = ContactWrap::Sections;
    using Keys = std::vector<std::string>;

    static constexpr const char* kRecentKey = "*";
    static constexpr const char* kRecentTitle = "最近联系人";
    static constexpr const char* kCellIdentifier = "table_cell_user";
    static constexpr long kPictureTag = 101;
    static constexpr long kNameTag = 102;
    static constexpr CGFloat kHeaderHeight = 30;
    static constexpr size_t kPhoneLength = 11;
    static constexpr const char* kGiveScene = "SendToViewController";
    static constexpr const char* kOwnNumberTitle = "提示";
    static constexpr const char* kOwnNumber = "您不能给自己赠送流量或红包";
    static constexpr const char* kTimeBilled = "对方上网流量以时长计算，暂限制赠送给对方流量。";
    static constexpr const char* kNotOperatorUser = "该用户不是Tessaro用户";

    // The four entries of the session cache that hold a picker's lists.
    struct CacheKeys {
        const char* orgDatas;
        const char* contactsKeys;
        const char* orgContacts;
        const char* contacts;
    };

    // Sections built from users, away from the screen (any thread): all of them, and those shown
    // before any search.
    struct Built {
        std::shared_ptr<Keys> contactsKeys = std::make_shared<Keys>();
        std::shared_ptr<Sections> orgContacts = std::make_shared<Sections>();
        std::shared_ptr<Sections> contacts = std::make_shared<Sections>();
        size_t listed = 0;
    };
    // "A" to "Z", then "*" with the recent recipients when there are any and `withRecent`, then
    // "#"; the users that are not recent sorted in by the pinyin of their names.
    static Built buildSections(const Users& users, const Users& recent, bool withRecent);

    void viewDidLoad() override;
    void touchesEnded(const UITouch& touch) override;

    // Section building on the main thread, then the search with no text; a build from users
    // (not from a failure) is kept in the cache.
    void initViewWithData(const std::optional<Users>& users);
    // Shows built sections; writes the cache when `keep`.
    void showBuilt(Built built, bool keep);
    void searchByKey(const std::optional<std::string>& key);
    void onSendNoUser(UIControl& sender);
    void onCancelClicked(UIControl& sender);

    const Keys& contactsKeys() const { return *contactsKeys_; }
    const Sections& contacts() const { return *contacts_; }
    const std::optional<std::string>& lastSearchKey() const { return lastSearchKey_; }

    long numberOfSectionsInTableView(UITableView& tableView) override;
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::vector<std::string> sectionIndexTitlesForTableView(UITableView& tableView) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, long section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    void searchBarSearchButtonClicked(UISearchBar& searchBar) override;

    // Outlets of the storyboard.
    struct Outlets {
        std::weak_ptr<UISearchBar> sbUser;
        std::weak_ptr<UITableView> tableView;
        std::weak_ptr<UIView> viewNoUser;
    };
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

protected:
    virtual void initData() = 0;
    virtual CacheKeys cacheKeys() const = 0;
    // The text above a section's users.
    virtual std::string headerText(long section) const;
    // Whether the search shows or hides the no-match view.
    virtual bool togglesNoMatchView() const { return true; }
    // Whether the typed-number check refuses the user's own number.
    virtual bool refusesOwnNumber() const { return true; }
    // A typed-number check answered with a code below 1 other than time billing.
    virtual void onCheckRefused(int32_t code, const std::optional<std::string>& message);
    // A row chosen by a user logged in with the user password.
    virtual void didChooseUser(const std::shared_ptr<ZAVUser>& user) = 0;
    // A typed number that the service accepted, made a user; before the search is emptied.
    virtual void didCheckTypedUser(const std::shared_ptr<ZAVUser>& user) { openGiveForm(user); }
    // Whether the picker takes its lists from the session cache and keeps them there.
    virtual bool keepsCache() const { return true; }

    std::shared_ptr<RecipientPicker> picker();
    // Opens the give-data form for the user.
    void openGiveForm(const std::shared_ptr<ZAVUser>& user);
    bool loadedFromCache() const { return loadedFromCache_; }
    Users& orgDatas() { return orgDatas_; }
    std::shared_ptr<UITableView> tableView() const { return outlets_.tableView.lock(); }
    const Outlets& outlets() const { return outlets_; }
    // The key of a section shown ("A" to "Z", "*", "#"); empty outside the sections.
    std::string sectionKey(long section) const;
    // The user of a row shown; nil outside the rows.
    std::shared_ptr<ZAVUser> userAt(const NSIndexPath& indexPath) const;
    // Appends the user to the "#" sections of the whole and the shown lists, unless a section
    // already lists the number; false then.
    bool appendToOtherSection(const std::shared_ptr<ZAVUser>& user);

private:
    bool takeCache();
    // Shows the sections of contacts_, of which `matches` users, and the no-match view as the last
    // search asks.
    void showMatches(size_t matches);
    void writeCache();
    void onPhoneChecked(const std::string& phone, int32_t code, const std::optional<std::string>& message,
        const std::shared_ptr<ZAVCheckPhoneResult>& result);

    Outlets outlets_;
    Users orgDatas_;
    bool loadedFromCache_ = false;
    std::shared_ptr<Keys> contactsKeys_ = std::make_shared<Keys>();
    std::shared_ptr<Sections> orgContacts_ = std::make_shared<Sections>();
    std::shared_ptr<Sections> contacts_ = std::make_shared<Sections>();
    std::optional<std::string> lastSearchKey_;
};

}
