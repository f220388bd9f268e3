#pragma once

#include "platform/foundation/NSObject.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

// The holder of the init parameters the service hands out at start-up; here only the phone
// pattern that the address-book read filters with.
class ApiService : public NSObject {
public:
    static std::shared_ptr<ApiService> sharedService();

    // The regular expression of the operator's phone numbers; none until the service gave it.
    std::optional<std::string> phoneRegular() const;
    void setPhoneRegular(std::optional<std::string> phoneRegular);

private:
    // Read from the address-book read's background thread.
    mutable std::mutex mutex_;
    std::optional<std::string> phoneRegular_;
};
