/*
 * Keeps the service's start-up parameters on the shared instance, and each logged-in user's short
 * list of recent recipients in the user defaults. getInitParameterWithBlock sends one phone check.
 * Its reply passes through fetched, which stores the pattern and sets the interval only on
 * success; once the interval is nonzero, later calls fetch no more. The recipient list is always
 * read whole, merged in memory and written back whole, under a key that carries the logged-in
 * phone.
 */
#include "core/api/ApiService.h"

#include "core/api/ApiSession.h"
#include "core/api/ZAVApi.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/model/ZAVUser.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSKeyedUnarchiver.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/SharedInstances.h"

#include <algorithm>

namespace {

// The phone that asks the service for the init parameters.
constexpr const char* kInitParametersPhone = "KOVA";
// Stored as the interval on a successful fetch; being nonzero also marks the parameters as
// fetched.
constexpr double kVCodeIntervalSeconds = 60;

// With nobody logged in, or a user without a phone, every caller shares the key ending in
// "(null)", so each phone keeps its own list.
std::string usersKey()
{
    auto user = kovaline::ApiSession::current()->user();
    auto phone = user ? user->phone() : std::nullopt;
    return std::string(ApiService::kUsersStoreKey) + phone.value_or("(null)");
}

bool contains(const std::vector<std::shared_ptr<ZAVUser>>& users, const std::shared_ptr<ZAVUser>& user)
{
    return std::any_of(users.begin(), users.end(), [&](const auto& listed) { return listed->isEqual(user.get()); });
}

// Appends in order and drops from the front, so the newest stay: 4 stored plus 3 added makes 7,
// and the first 2 go.
void appendKeepingNewest(std::vector<std::shared_ptr<ZAVUser>>& list, const std::vector<std::shared_ptr<ZAVUser>>& added)
{
    list.insert(list.end(), added.begin(), added.end());
    if (list.size() > ApiService::kMaxRecentUsers)
        list.erase(list.begin(), list.end() - ApiService::kMaxRecentUsers);
}

}

std::shared_ptr<ApiService> ApiService::sharedService()
{
    return kovaline::sharedInstance<ApiService>();
}

void ApiService::getInitParameterWithBlock(std::function<void(std::shared_ptr<ApiService>)> block)
{
    auto service = sharedService();
    // Also answers at once while a fetch is under way, so that block sees the values held before
    // the pending reply is stored.
    if (service->isLoadingVInfo() || service->vCodeInterval() != 0) {
        if (block)
            block(service);
        return;
    }
    // Set before sending, so a second call made before the reply arrives does not send again.
    service->setIsLoadingVInfo(true);
    std::make_shared<ZAVApi>()->varify_phone_valid(kInitParametersPhone,
        [service, block](int32_t code, const std::optional<std::string>& message, const nlohmann::json&) {
            service->fetched(code, message);
            if (block)
                block(service);
        });
}

void ApiService::fetched(int32_t code, const std::optional<std::string>& message)
{
    setIsLoadingVInfo(false);
    // Loading is cleared first, so a failed or empty reply leaves the interval at 0 and the next
    // call fetches again.
    if (code < 1 || !message)
        return;
    setPhoneRegular(message);
    // setPhoneRegular has already released the mutex; std::mutex is not recursive, so the two
    // writes take it one after the other.
    std::lock_guard lock(mutex_);
    vCodeInterval_ = kVCodeIntervalSeconds;
}

void ApiService::setPhoneRegular(std::optional<std::string> phoneRegular)
{
    std::lock_guard lock(mutex_);
    phoneRegular_ = std::move(phoneRegular);
}

double ApiService::vCodeInterval() const
{
    std::lock_guard lock(mutex_);
    return vCodeInterval_;
}

std::optional<std::string> ApiService::phoneRegular() const
{
    std::lock_guard lock(mutex_);
    return phoneRegular_;
}

void ApiService::storeUser(const std::shared_ptr<ZAVUser>& user)
{
    if (!user)
        return;
    auto list = restoreUsers();
    // A user already listed keeps its old place rather than moving to the newest end.
    if (contains(list, user))
        return;
    appendKeepingNewest(list, { user });
    replaceUsers(list);
}

void ApiService::storeUsers(const std::vector<std::shared_ptr<ZAVUser>>& users)
{
    auto list = restoreUsers();
    std::vector<std::shared_ptr<ZAVUser>> added;
    for (const auto& user : users) {
        if (user && !contains(list, user))
            added.push_back(user);
    }
    appendKeepingNewest(list, added);
    replaceUsers(list);
}

void ApiService::replaceUsers(const std::vector<std::shared_ptr<ZAVUser>>& users)
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(NSKeyedArchiver::archivedDataWithRootObject(users), usersKey());
    defaults->synchronize();
}

std::vector<std::shared_ptr<ZAVUser>> ApiService::restoreUsers()
{
    std::vector<std::shared_ptr<ZAVUser>> users;
    // A missing entry gives an empty list.
    auto data = NSUserDefaults::standardUserDefaults()->stringForKey(usersKey());
    if (!data)
        return users;
    NSKeyedUnarchiver::registerClass<ZAVUser>();
    auto objects = NSKeyedUnarchiver::unarchiveArrayWithData(*data);
    // An unreadable archive yields no users, and archived objects of any other class are skipped.
    for (const auto& object : objects.value_or(std::vector<std::shared_ptr<NSObject>> {})) {
        if (auto user = std::dynamic_pointer_cast<ZAVUser>(object))
            users.push_back(user);
    }
    return users;
}
