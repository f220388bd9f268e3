#include "core/session/ZAVContext.h"

#include "core/model/ZAVLoginInfo.h"
#include "platform/foundation/PlatformClock.h"
#include "platform/foundation/SharedInstances.h"
#include "shared_utils/foundation/NSString+SUStringCategory.h"

#include <fmt/format.h>

std::shared_ptr<ZAVContext> ZAVContext::sharedContext()
{
    return kovaline::sharedInstance<ZAVContext>();
}

std::string ZAVContext::UUID()
{
    auto context = sharedContext();
    if (!context->uuid_ || context->uuid_->empty())
        context->uuid_ = SUStringCategory::MD5(fmt::format("Zavreth_{:f}", kovaline::PlatformClock::now()));
    return *context->uuid_;
}

std::shared_ptr<ZAVLoginInfo> ZAVContext::imsiUser() const
{
    std::lock_guard lock(imsiUserMutex_);
    return imsiUser_;
}

void ZAVContext::setImsiUser(std::shared_ptr<ZAVLoginInfo> imsiUser)
{
    std::lock_guard lock(imsiUserMutex_);
    imsiUser_ = std::move(imsiUser);
}
