#pragma once

#include "core/model/AddBookWrap.h"
#include "core/model/ZAVUser.h"
#include "platform/foundation/NSTimer.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIProgressView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "shared_utils/ui/SUBaseViewController.h"
#include "shared_utils/ui/SURichTextView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The user's address book in two sections: contacts who are registered users of the service
// ("Kovaline好友", given data at once) and the other contacts ("通讯录好友", invited, which gives
// data to the number as to a new user). The first build reads the address book off the main
// thread and asks the service which contacts are registered, with a counter while it waits; a
// successful build is kept in the session cache and shown at once on later openings.
class FriendsViewController : public SUBaseViewController,
                              public UITableViewDataSource,
                              public UITableViewDelegate,
                              public UITextFieldDelegate,
                              public UIAlertViewDelegate {
public:
    static constexpr const char* kCell = "table_cell_friend";
    static constexpr long kPictureTag = 101;
    static constexpr long kNameTag = 102;
    static constexpr long kPhoneTag = 103;
    static constexpr long kButtonTag = 104;
    static constexpr long kNoAccessAlertTag = 1;
    static constexpr long kInviteAlertTag = 2;
    static constexpr double kTickSeconds = 0.5;
    static constexpr double kHideLoadingSeconds = 1.0;

    // A row: a registered user or an address-book contact.
    using Friend = std::variant<std::shared_ptr<ZAVUser>, std::shared_ptr<AddBookWrap>>;

    struct Outlets {
        std::weak_ptr<UIView> viewLoading;
        std::weak_ptr<SURichTextView> rtContact;
        std::weak_ptr<UIProgressView> pgrLoading;
        std::weak_ptr<UITextField> sbUser;
        std::weak_ptr<UITableView> tableView;
    };
    void setOutlets(Outlets outlets) { outlets_ = std::move(outlets); }

    void viewDidLoad() override;

    void loadAllUsers();
    void getUserFromServer(const std::vector<std::shared_ptr<AddBookWrap>>& contacts);
    // Splits the contacts by the service's users (none when the service did not answer).
    void initWithAllLocalUsers(const std::vector<std::shared_ptr<AddBookWrap>>& contacts,
        const std::optional<std::vector<std::shared_ptr<ZAVUser>>>& users);
    void searchByKey(const std::optional<std::string>& key);
    void showLoadingProgress(int32_t count);
    void onFriendClicked(UIControl& sender);
    void gotoPage(const Friend& chosen);

    const std::vector<std::shared_ptr<ZAVUser>>& zavUsers() const { return zavUsers_; }
    const std::vector<std::shared_ptr<AddBookWrap>>& contactUsers() const { return contactUsers_; }

    long numberOfSectionsInTableView(UITableView&) override { return 2; }
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForHeaderInSection(UITableView& tableView, long section) override;
    std::shared_ptr<UIView> tableViewViewForHeaderInSection(UITableView& tableView, long section) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    bool textFieldShouldReturn(UITextField& field) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, long index) override;

private:
    bool restoreFromCache();
    void storeInCache() const;
    void onLoadingZavUser();
    void onFinishedLoadZavUsers();
    void stopProgressTimer();
    std::optional<Friend> rowObject(const NSIndexPath& indexPath) const;

    Outlets outlets_;
    std::vector<std::shared_ptr<ZAVUser>> zavUsers_;
    std::vector<std::shared_ptr<AddBookWrap>> contactUsers_;
    std::vector<std::shared_ptr<ZAVUser>> currentZavData_;
    std::vector<std::shared_ptr<AddBookWrap>> currentContactData_;
    int32_t localUserCount_ = 0;
    int32_t currentUserIndex_ = 0;
    std::shared_ptr<NSTimer> prgTimer_;
};
