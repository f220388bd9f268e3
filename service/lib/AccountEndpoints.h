#pragma once

#include "service/lib/EndpointTable.h"

#include <nlohmann/json_fwd.hpp>

namespace kovaline {

struct Subscriber;

// The endpoints of the device, registration and login: get_phone_number, varify_phone_valid,
// regist, login and gesture_login.
class AccountEndpoints {
public:
    static void addTo(EndpointTable& table);

    // The login record of a subscriber as the login replies carry it.
    static nlohmann::json loginInfo(const Subscriber& subscriber, const std::string& session);
};

}
