/*
 * Resolves a request's caller: the phone must name a subscriber and the session must belong to
 * that phone; otherwise the subscriber is null and a refusal is returned.
 */
#include "service/lib/ServiceCaller.h"

#include "service/lib/ServiceState.h"
#include "service/lib/ServiceStatus.h"

namespace kovaline {

ServiceCaller ServiceCaller::of(ServiceState& state, const std::string& phone, const std::string& session)
{
    auto* subscriber = state.subscriber(phone);
    if (!subscriber)
        return { nullptr, { ServiceStatus::kNotRegistered, "用户未注册", std::nullopt } };
    // The phone is checked first, so an unknown phone gives kNotRegistered even when the session
    // is also bad.
    if (state.sessionPhone(session) != phone)
        return { nullptr, { ServiceStatus::kSessionInvalid, "会话状态错误", std::nullopt } };
    return { subscriber, {} };
}

}
