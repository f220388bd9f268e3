#pragma once

#include "core/api/ZAVApiHandler.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>

class ZAVApi;

namespace kovaline {

// The client's device, registration and login endpoints: get_phone_number, varify_phone_valid,
// regist, login and gesture_login. Each request keeps the client that sent it alive until its
// handler has run. `ZAVApi` offers them as its operations.
class AccountRequests {
public:
    static void get_phone_numberWithHanlder(const std::shared_ptr<ZAVApi>& api, ZAVLoginHandler handler);
    static void varify_phone_valid(const std::shared_ptr<ZAVApi>& api, const std::string& phone,
        ZAVApiHandler<nlohmann::json> handler);
    static void regist(const std::shared_ptr<ZAVApi>& api, const std::string& phone, const std::string& verificationcode,
        const std::string& loginpassword, const std::optional<std::string>& nickName, bool autotrans,
        ZAVLoginHandler handler);
    static void login(const std::shared_ptr<ZAVApi>& api, const std::string& phone,
        const std::optional<std::string>& password, bool isVCodeMode, bool isLogout, const std::string& sessionId,
        ZAVLoginHandler handler);
    // Asks for the device user first when none with a session is known.
    static void gesture_login(const std::shared_ptr<ZAVApi>& api, const std::optional<std::string>& pattern,
        ZAVLoginHandler handler);
    static void gestureLogin(const std::shared_ptr<ZAVApi>& api, const std::optional<std::string>& pattern,
        ZAVLoginHandler handler);

private:
    // Runs `then` once the device user is known: at once when the service's gesture flag is set,
    // else after asking for it again.
    static void refreshDeviceUser(const std::shared_ptr<ZAVApi>& api, std::function<void()> then);
};

}
