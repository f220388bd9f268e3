/*
 * Sends the account requests (phone lookup, phone check, registration, login and gesture login)
 * and hands their replies to callers. Each request builds a named call with its form fields and
 * sends it through Frame with a reply callback and a failure callback. The reply callbacks log the
 * masked reply and parse a ZAVLoginInfo. For registration and login, Frame's status table may
 * answer first; otherwise they wait for refreshDeviceUser before the handler runs. The phone
 * lookup fills the current ApiSession with the gesture flag and the device's user, which gesture
 * login and refreshDeviceUser then read.
 */
#include "core/api/AccountRequests.h"

#include "core/api/ApiSession.h"
#include "core/api/NSString+ThreeDES.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiFrame.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/JsonValue.h"
#include "core/model/ZAVLoginInfo.h"
#include "shared_utils/foundation/SUStringUtils.h"

#include <fmt/format.h>

namespace kovaline {
namespace {

using Frame = ZAVApiFrame;
using CodeMode = Frame::CodeMode;

constexpr const char* kLoginCannotConnect = "无法连接服务器";
constexpr const char* kLoginNotFound = "页面未找到";
constexpr const char* kGestureRefusal = "密码错误";

// Failure path for the login-shaped handlers: the code and message pass through with no record.
Frame::OnFailure failureOf(const ZAVLoginHandler& handler)
{
    return [handler](int32_t code, const std::string& message) { handler(code, message, nullptr); };
}

}

void AccountRequests::get_phone_numberWithHanlder(const std::shared_ptr<ZAVApi>& api, ZAVLoginHandler handler)
{
    auto request = Frame::call("get_phone_numberWithHanlder", "get_phone_number", { { "imsi", ApiSession::current()->deviceId() } });
    Frame::send(
        api, request,
        [request, handler](const Frame::Reply& reply) {
            Frame::log(request, fmt::format("url:({}), returnContent: {}", request.url, Frame::masked(reply.object)));
            auto record = ZAVLoginInfo::fromJSON(reply.result(), false);
            // When the status table has answered, the session keeps its earlier gesture flag and
            // device user.
            if (Frame::answeredByStatusTable(request, reply, false, handler))
                return;
            auto isGesture = JsonValue::text(reply.result(), "is_gesture");
            auto session = ApiSession::current();
            // A missing is_gesture counts as no gesture.
            session->setHasGesture(isGesture && JsonValue::flagOf(*isGesture));
            session->setImsiUser(record);
            if (handler)
                handler(Frame::code(CodeMode::Raw, reply.statusValue), reply.message, record);
        },
        [handler](int32_t code, const std::string& message) {
            if (handler)
                handler(code, message, nullptr);
        });
}

void AccountRequests::varify_phone_valid(const std::shared_ptr<ZAVApi>& api, const std::string& phone,
    ZAVApiHandler<nlohmann::json> handler)
{
    auto request = Frame::call("varify_phone_valid", "varify_phone_valid", { { "phone", phone } });
    // Codes are normalised here, unlike the raw ones of the login-shaped requests, and the handler
    // gets the reply's result object as it came.
    Frame::exchange<nlohmann::json>(api, request, CodeMode::Normalised, false, { { "returnContent: " } },
        [](const Frame::Reply& reply) { return reply.result(); }, std::move(handler));
}

void AccountRequests::regist(const std::shared_ptr<ZAVApi>& api, const std::string& phone,
    const std::string& verificationcode, const std::string& loginpassword, const std::optional<std::string>& nickName,
    bool autotrans, ZAVLoginHandler handler)
{
    // The code and password are passed through ThreeDES::encrypt, and a blank nickname is sent as
    // the placeholder. autotrans is inverted on the wire: true sends "0".
    auto request = Frame::call("regist", "regist",
        { { "phone", phone }, { "verificationcode", ThreeDES::encrypt(verificationcode) },
            { "loginpassword", ThreeDES::encrypt(loginpassword) },
            { "nickname", SUStringUtils::isStringBlank(nickName) ? Frame::kPlaceholder : *nickName },
            { "autotrans", autotrans ? "0" : "1" } });
    Frame::send(
        api, request,
        [api, request, handler, phone](const Frame::Reply& reply) {
            Frame::log(request, fmt::format("register returnContent: {}", Frame::masked(reply.object)));
            auto record = ZAVLoginInfo::fromJSON(reply.result());
            // The record carries the phone that was registered, whatever the reply's result held.
            record->setPhone(phone);
            if (Frame::answeredByStatusTable(request, reply, false, handler))
                return;
            // The code and message are taken now, and the handler runs only once the device user
            // is refreshed.
            refreshDeviceUser(api, [handler, code = Frame::code(CodeMode::Raw, reply.statusValue), message = reply.message, record] {
                handler(code, message, record);
            });
        },
        failureOf(handler));
}

void AccountRequests::login(const std::shared_ptr<ZAVApi>& api, const std::string& phone,
    const std::optional<std::string>& password, bool isVCodeMode, bool isLogout, const std::string& sessionId,
    ZAVLoginHandler handler)
{
    // Without a password, the loginpassword field is sent empty rather than encrypted.
    auto request = Frame::call("login", "login",
        { { "phone", phone }, { "loginpassword", password ? ThreeDES::encrypt(*password) : std::string() },
            { "status", isVCodeMode ? "1" : "0" }, { "login_type", isLogout ? "1" : "0" }, { "session_id", sessionId } });
    request.cannotConnectText = kLoginCannotConnect;
    request.notFoundText = kLoginNotFound;
    Frame::send(
        api, request,
        [api, request, handler, isLogout](const Frame::Reply& reply) {
            Frame::log(request, fmt::format("returnContent: {}", Frame::masked(reply.object)));
            auto record = ZAVLoginInfo::fromJSON(reply.result());
            auto code = Frame::code(CodeMode::Raw, reply.statusValue);
            // A failed logout goes straight to the handler, skipping the status table and the
            // refresh.
            if (isLogout && reply.statusValue == Frame::kStatusFailed) {
                handler(code, reply.message, record);
                return;
            }
            if (Frame::answeredByStatusTable(request, reply, false, handler))
                return;
            refreshDeviceUser(api, [handler, code, message = reply.message, record] { handler(code, message, record); });
        },
        failureOf(handler));
}

void AccountRequests::gesture_login(const std::shared_ptr<ZAVApi>& api, const std::optional<std::string>& pattern,
    ZAVLoginHandler handler)
{
    auto imsiUser = ApiSession::current()->imsiUser();
    // A stored device user with a session is reused. Otherwise the phone lookup runs first to
    // store one, and gesture login follows whatever that lookup returned.
    if (imsiUser && SUStringUtils::isStringNotBlank(imsiUser->event_session())) {
        gestureLogin(api, pattern, std::move(handler));
        return;
    }
    api->get_phone_numberWithHanlder([api, pattern, handler](int32_t, const auto&, auto) {
        gestureLogin(api, pattern, handler);
    });
}

void AccountRequests::gestureLogin(const std::shared_ptr<ZAVApi>& api, const std::optional<std::string>& pattern,
    ZAVLoginHandler handler)
{
    auto imsiUser = ApiSession::current()->imsiUser();
    // Without a device user, imissession goes out empty.
    auto session = imsiUser ? imsiUser->event_session() : std::nullopt;
    auto request = Frame::call("gestureLogin", "gesture_login",
        { { "imissession", session.value_or("") }, { "imisnumber", ApiSession::current()->deviceId() }, { "logintype", "0" },
            { "pattern", ThreeDES::encrypt(pattern.value_or("")) } });
    // The one endpoint addressed without the closing "/".
    request.url = ZAVApiUtil::genFullUrl("gesture_login");
    request.variant = Frame::Variant::ManagerJsonTypes;
    Frame::send(
        api, request,
        [api, request, handler](const Frame::Reply& reply) {
            Frame::log(request, fmt::format("returnContent: {}", Frame::masked(reply.object)));
            auto record = ZAVLoginInfo::fromJSON(reply.result());
            // Any status other than OK, including ones the status table knows, ends as
            // -kStatusFailed with the fixed refusal text.
            if (reply.statusValue != Frame::kStatusOk) {
                handler(-Frame::kStatusFailed, kGestureRefusal, record);
                return;
            }
            refreshDeviceUser(api, [handler, code = Frame::code(CodeMode::Raw, reply.statusValue), message = reply.message,
                                       record] { handler(code, message, record); });
        },
        failureOf(handler));
}

void AccountRequests::refreshDeviceUser(const std::shared_ptr<ZAVApi>& api, std::function<void()> then)
{
    // When the session already has a gesture, nothing is fetched. Otherwise the phone lookup
    // updates the session's flag and device user, and then runs whatever its result.
    if (ApiSession::current()->hasGesture()) {
        then();
        return;
    }
    api->get_phone_numberWithHanlder([then](int32_t, const auto&, auto) { then(); });
}

}
