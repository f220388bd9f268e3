/*
 * Fills the full recipient picker in stages. The address book is read off the main thread, and its
 * names by number are built there too. On the main thread, granted access sends the contacts to
 * the service, while refused access shows an alert over an empty list. After the service's users
 * arrive and the init parameters load, the users are filtered, renamed and sorted into sections on
 * a background queue. They are then stored and shown on the main thread. Every callback holds the
 * screen weakly and stops once it is gone.
 */
#include "bank/SendListAllViewController.h"

#include "account/AccountRules.h"
#include "core/api/ApiService.h"
#include "core/api/ZAVApi.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/PhoneFilter.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/kits/CallbackAlertView.h"
#include "shared_utils/ui/SUAlertUtils.h"
#include "shared_utils/ui/UIViewController+SUProcessView.h"

#include <fmt/format.h>

namespace {

// Contacts without a number are skipped. try_emplace keeps an existing entry, so when two contacts
// share one number, the earlier contact's name is kept.
SendListAllViewController::Names namesByPhone(const ZAVContext::AddressBookList& contacts)
{
    SendListAllViewController::Names names;
    for (const auto& contact : contacts) {
        if (contact->phonenumber())
            names.try_emplace(*contact->phonenumber(), contact->name());
    }
    return names;
}

}

// A large address book is long to copy and to release: the main thread only hands it on to the
// request, and keeps the names by number that the merge needs.
void SendListAllViewController::initData()
{
    std::weak_ptr<SendListAllViewController> weakSelf = sharedAs<SendListAllViewController>();
    // The progress view is hidden on the main thread once the address book answers, provided the
    // screen still exists then.
    SUProcessView::showProcessViewToView(sharedAs<SendListAllViewController>());
    DispatchQueue::global().async([weakSelf] {
        ZAVContext::sharedContext()->loadLocalUserWithCallback([weakSelf](bool granted, const ZAVContext::AddressBookList& contacts) {
            // The closure is mutable so the contacts can be moved into getServerUser rather than
            // copied.
            DispatchQueue::main().async([weakSelf, granted, contacts,
                                            names = std::make_shared<const Names>(namesByPhone(contacts))]() mutable {
                auto screen = weakSelf.lock();
                if (!screen)
                    return;
                SUProcessView::hideProcessView(*screen);
                if (granted)
                    screen->getServerUser(std::move(contacts), names);
                else
                    screen->showNoAccess();
            });
        });
    });
}

void SendListAllViewController::showNoAccess()
{
    std::weak_ptr<SendListAllViewController> weakSelf = sharedAs<SendListAllViewController>();
    kovaline::CallbackAlertView::show("", kNoAccess, std::nullopt, { "确定" }, [weakSelf](long) {
        if (auto screen = weakSelf.lock(); screen && screen->navigationController())
            screen->navigationController()->popViewControllerAnimated(true);
    });
    // An empty list is shown behind the alert. Its single button pops the screen when there is a
    // navigation controller.
    initViewWithData(std::nullopt);
}

void SendListAllViewController::getServerUser(std::vector<std::shared_ptr<AddBookWrap>> contacts,
    std::shared_ptr<const Names> names)
{
    std::weak_ptr<SendListAllViewController> weakSelf = sharedAs<SendListAllViewController>();
    std::make_shared<ZAVApi>()->get_user_list(std::move(contacts),
        [weakSelf, names](int32_t code, const std::optional<std::string>& message, std::optional<Users> users) {
            auto screen = weakSelf.lock();
            if (!screen)
                return;
            // A code below 1 or a missing user list both count as failure. The reply text is shown
            // and the list is emptied.
            if (code < 1 || !users) {
                kovaline::AccountRules::showOverTabs(message);
                screen->initViewWithData(std::nullopt);
                return;
            }
            // The users move into a shared pointer that the init-parameter callback can hold. The
            // merge waits for that callback, since mergeAndShow reads the phone pattern from the
            // shared service.
            ApiService::getInitParameterWithBlock(
                [weakSelf, users = std::make_shared<Users>(std::move(*users)), names](std::shared_ptr<ApiService>) {
                    if (auto screen = weakSelf.lock())
                        screen->mergeAndShow(users, names);
                });
        });
}

void SendListAllViewController::mergeAndShow(std::shared_ptr<Users> users, std::shared_ptr<const Names> names)
{
    // The pattern and the recent users are read here, on the calling thread, and copied into the
    // background task.
    auto pattern = ApiService::sharedService()->phoneRegular();
    auto recent = ApiService::restoreUsers();
    std::weak_ptr<SendListAllViewController> weakSelf = sharedAs<SendListAllViewController>();
    DispatchQueue::global().async([weakSelf, users = std::move(users), names = std::move(names), pattern, recent] {
        kovaline::PhoneFilter filter(pattern);
        Users kept;
        for (const auto& user : *users) {
            // Users that the phone filter rejects are left out of both orgDatas and the sections.
            if (!filter.keeps(user->phonenumber()))
                continue;
            // A user whose number is in the map takes the address book's name through setName,
            // which changes the shared user object. A user without a number, or not in the map,
            // keeps the service's name.
            if (auto name = user->phonenumber() ? names->find(*user->phonenumber()) : names->end(); name != names->end())
                user->setName(name->second);
            kept.push_back(user);
        }
        auto built = buildSections(kept, recent, true);
        DispatchQueue::main().async([weakSelf, kept = std::move(kept), built = std::move(built)]() mutable {
            if (auto screen = weakSelf.lock()) {
                // orgDatas is written only here on the main thread, together with showing the
                // built sections.
                screen->orgDatas() = std::move(kept);
                screen->showBuilt(std::move(built), true);
            }
        });
    });
}

void SendListAllViewController::didChooseUser(const std::shared_ptr<ZAVUser>& user)
{
    auto own = ZAVContext::sharedContext()->user();
    // The two numbers are compared as optionals, so a user with no number never matches an own
    // phone that exists.
    if (own && own->phone() && user->phonenumber() == own->phone()) {
        SUAlertUtils::alert(kOwnNumber, kOwnNumberTitle);
        return;
    }
    // Registered users go straight to the give form. Everyone else first gets the invite prompt.
    if (user->isRegist()) {
        openGiveForm(user);
        return;
    }
    std::weak_ptr<SendListAllViewController> weakSelf = sharedAs<SendListAllViewController>();
    kovaline::CallbackAlertView::show(fmt::format(kInviteFormat, user->phonenumber().value_or("")), std::nullopt, "取消", { "继续" },
        [weakSelf, user](long index) {
            auto screen = weakSelf.lock();
            // Only button index 1 (继续) goes on. Any other index does nothing.
            if (!screen || index != 1)
                return;
            // A user who is not fully logged in is sent to the login page instead of the form.
            if (ZAVContext::sharedContext()->isFullLogin())
                screen->openGiveForm(user);
            else
                ZAVPageFlow::sharedPageflow()->showLogin();
        });
}
