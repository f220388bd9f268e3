#pragma once

#include "platform/foundation/NSObject.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class ZAVUser;

// The init parameters the service hands out at start-up (the operator's phone-number pattern and
// the SMS-code interval), fetched once per run, and each user's five most recent data recipients.
class ApiService : public NSObject {
public:
    static constexpr const char* kUsersStoreKey = "USERS_STORE_KEY_v1.0";
    static constexpr size_t kMaxRecentUsers = 5;

    static std::shared_ptr<ApiService> sharedService();

    // Fetches the parameters unless a fetch is under way or one succeeded, then calls the block
    // (at once when nothing is sent).
    static void getInitParameterWithBlock(std::function<void(std::shared_ptr<ApiService>)> block);

    double vCodeInterval() const;
    std::optional<std::string> phoneRegular() const;
    void setPhoneRegular(std::optional<std::string> phoneRegular);
    bool isLoadingVInfo() const { return isLoadingVInfo_; }
    void setIsLoadingVInfo(bool isLoadingVInfo) { isLoadingVInfo_ = isLoadingVInfo; }

    // The logged-in user's recent recipients, oldest first.
    static void storeUser(const std::shared_ptr<ZAVUser>& user);
    static void storeUsers(const std::vector<std::shared_ptr<ZAVUser>>& users);
    static void replaceUsers(const std::vector<std::shared_ptr<ZAVUser>>& users);
    static std::vector<std::shared_ptr<ZAVUser>> restoreUsers();

private:
    void fetched(int32_t code, const std::optional<std::string>& message);

    std::atomic<bool> isLoadingVInfo_ = false;
    // The address-book read takes the pattern on a background thread.
    mutable std::mutex mutex_;
    double vCodeInterval_ = 0;
    std::optional<std::string> phoneRegular_;
};
