#pragma once

#include "platform/foundation/NSObject.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class ZAVFlowBank;
class ZAVLoginInfo;

// The session store: the logged-in user and the user the service reports for this device, as
// the service client reads them.
class ZAVContext : public NSObject {
public:
    static std::shared_ptr<ZAVContext> sharedContext();
    // The device identifier sent to the service: 32 upper-case hexadecimal digits, made once per run.
    static std::string UUID();

    const std::shared_ptr<ZAVLoginInfo>& user() const { return user_; }
    void setUser(std::shared_ptr<ZAVLoginInfo> user) { user_ = std::move(user); }

    bool hasGesture() const { return hasGesture_; }
    void setHasGesture(bool hasGesture) { hasGesture_ = hasGesture; }
    std::shared_ptr<ZAVLoginInfo> imsiUser() const;
    void setImsiUser(std::shared_ptr<ZAVLoginInfo> imsiUser);

    const std::shared_ptr<ZAVFlowBank>& userBank() const { return userBank_; }
    void setUserBank(std::shared_ptr<ZAVFlowBank> userBank) { userBank_ = std::move(userBank); }

private:
    std::atomic<bool> hasGesture_ = false;
    mutable std::mutex imsiUserMutex_;
    std::shared_ptr<ZAVLoginInfo> imsiUser_;
    std::shared_ptr<ZAVLoginInfo> user_;
    std::shared_ptr<ZAVFlowBank> userBank_;
    std::optional<std::string> uuid_;
};
