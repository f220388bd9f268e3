#pragma once

#include "platform/foundation/NSNotification.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Delivers named notifications to the observers registered for that name, synchronously on the
// posting thread and in the order of registration. Observers are held weakly: one that has
// gone away is skipped and forgotten.
//
//   NSNotificationCenter::defaultCenter()->addObserver(controller, "SwitchAccount", [weak](auto&) { ... });
//   NSNotificationCenter::defaultCenter()->postNotificationName("SwitchAccount");
class NSNotificationCenter {
public:
    using Callback = std::function<void(const NSNotification&)>;

    static std::shared_ptr<NSNotificationCenter> defaultCenter();

    void addObserver(const std::shared_ptr<NSObject>& observer, const std::string& name, Callback callback);
    // Every registration of the observer; callable from the observer's destructor.
    void removeObserver(const NSObject* observer);
    void removeObserver(const NSObject* observer, const std::string& name);

    void postNotificationName(const std::string& name, std::shared_ptr<NSObject> object = nullptr,
        nlohmann::json userInfo = nullptr);

private:
    struct Registration {
        uint64_t id;
        const NSObject* observer;
        std::weak_ptr<NSObject> weakObserver;
        std::string name;
        std::shared_ptr<Callback> callback;
    };

    bool isRegistered(uint64_t id) const;

    mutable std::mutex mutex_;
    std::vector<Registration> registrations_;
    uint64_t nextId_ = 1;
};
