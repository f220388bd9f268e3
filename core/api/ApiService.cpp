#include "core/api/ApiService.h"

#include "platform/foundation/SharedInstances.h"

std::shared_ptr<ApiService> ApiService::sharedService()
{
    return kovaline::sharedInstance<ApiService>();
}

std::optional<std::string> ApiService::phoneRegular() const
{
    std::lock_guard lock(mutex_);
    return phoneRegular_;
}

void ApiService::setPhoneRegular(std::optional<std::string> phoneRegular)
{
    std::lock_guard lock(mutex_);
    phoneRegular_ = std::move(phoneRegular);
}
