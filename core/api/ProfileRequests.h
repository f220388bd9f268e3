/*
 * Declares the profile endpoints as static calls that each take the shared client and a handler,
 * and that keep no state of their own.
 */
#pragma once

#include "core/api/ZAVApiHandler.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>

class ZAVApi;
class ZAVCheckPhoneResult;

namespace kovaline {

// The client's password, SMS-code, phone-check and profile endpoints: changepassword,
// getmessagecode, getrandompsw, varify_phone_query, modify_user_info, uploading_head_portrait,
// autotrans and gesture_password. `ZAVApi` offers them as its operations.
class ProfileRequests {
public:
    // Type 2 marks the trade password; the session fields are sent only when someone is logged in.
    static void changepassword(const std::shared_ptr<ZAVApi>& api, const std::string& phone,
        const std::string& verificationcode, const std::string& password, int32_t type, ZAVPlainHandler handler);
    // msgCode may be absent, in which case a placeholder is sent instead.
    static void getmessagecode(const std::shared_ptr<ZAVApi>& api, const std::string& phone, int32_t type,
        const std::optional<std::string>& msgCode, ZAVTextHandler handler);
    // This call and varify_phone_query send only the phone, with no session fields.
    static void getrandompsw(const std::shared_ptr<ZAVApi>& api, const std::string& phone,
        ZAVApiHandler<nlohmann::json> handler);
    static void varify_phone_query(const std::shared_ptr<ZAVApi>& api, const std::string& phone,
        ZAVApiHandler<std::shared_ptr<ZAVCheckPhoneResult>> handler);
    // The session is sent under "session_id".
    static void modify_user_info(const std::shared_ptr<ZAVApi>& api, const std::string& nickname, ZAVTextHandler handler);
    static void uploading_head_portrait(const std::shared_ptr<ZAVApi>& api, const std::string& jpegData,
        ZAVApiHandler<nlohmann::json> handler);
    // on is sent inverted: true goes out as "0".
    static void autotrans(const std::shared_ptr<ZAVApi>& api, bool on, ZAVTextHandler handler);
    static void gesture_password(const std::shared_ptr<ZAVApi>& api, const std::optional<std::string>& oldGesturePwd,
        const std::optional<std::string>& newGesturePwd, int32_t action, ZAVTextHandler handler);
};

}
