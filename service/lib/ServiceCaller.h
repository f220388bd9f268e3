#pragma once

#include "service/lib/ServiceReply.h"

#include <string>

namespace kovaline {

class ServiceState;
struct Subscriber;

// The subscriber a request acts for: found when the phone is registered and the session is that
// phone's live session; otherwise the refusal to answer with (209 unknown user, 206 session).
//
//     auto caller = ServiceCaller::of(state, request.field("phone"), request.field("event_session"));
//     if (!caller.subscriber)
//         return caller.refusal;
struct ServiceCaller {
    static ServiceCaller of(ServiceState& state, const std::string& phone, const std::string& session);

    Subscriber* subscriber = nullptr;
    ServiceReply refusal;
};

}
