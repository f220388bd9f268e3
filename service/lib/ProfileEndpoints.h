#pragma once

#include "service/lib/EndpointTable.h"

namespace kovaline {

// The endpoints of passwords, SMS codes, phone checks and profile: changepassword,
// getmessagecode, getrandompsw, varify_phone_query, modify_user_info, uploading_head_portrait,
// autotrans and gesture_password.
class ProfileEndpoints {
public:
    static void addTo(EndpointTable& table);
};

}
