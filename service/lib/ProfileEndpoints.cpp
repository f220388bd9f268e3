/*
 * Answers the profile endpoints: password and gesture changes, SMS codes, random passwords, phone
 * checks, nickname, head picture and the autotrans setting. Most handlers first resolve the caller
 * with ServiceCaller::of from a phone and a session field, and return its refusal when no
 * subscriber comes back. They then change the subscriber through ServiceState and reply with a
 * status, a message and optional data. addTo registers each handler with the field order its token
 * covers.
 */
#include "service/lib/ProfileEndpoints.h"

#include "service/lib/ServiceCaller.h"
#include "service/lib/ServiceDigest.h"
#include "service/lib/ServiceState.h"
#include "service/lib/ServiceStatus.h"
#include "service/lib/ServiceValues.h"

namespace kovaline {
namespace {

// The session value of a password reset by someone who is not logged in.
constexpr const char* kNoSession = "KOVA";
// These values pick branches: "type" of getmessagecode, "status" and "loginflag" of
// changepassword, and "type" of gesture_password.
constexpr const char* kSendCode = "0";
constexpr const char* kTradePassword = "1";
constexpr const char* kResetLoginPassword = "0";
constexpr const char* kFirstGesture = "1";
constexpr const char* kReplaceGesture = "2";

ServiceReply changePassword(ServiceState& state, const ServiceRequest& request)
{
    auto phone = request.field("phone");
    auto* subscriber = state.subscriber(phone);
    if (!subscriber)
        return { ServiceStatus::kNotRegistered, "用户未注册", std::nullopt };
    // A logged-out reset needs both loginflag "0" and the no-session value; with either one alone,
    // a valid session is still required.
    bool resetWithoutLogin = request.field("loginflag") == kResetLoginPassword
        && request.field("event_session") == kNoSession;
    if (!resetWithoutLogin) {
        auto caller = ServiceCaller::of(state, phone, request.field("event_session"));
        if (!caller.subscriber)
            return caller.refusal;
    }
    auto code = state.smsCode(phone);
    // The verification code arrives as the MD5 of the SMS code, while getmessagecode compares the
    // plain code.
    if (!code || ServiceDigest::md5(*code) != request.field("verificationcode"))
        return { ServiceStatus::kWrongCode, "验证码错误", std::nullopt };
    auto password = request.field("password");
    bool trade = request.field("status") == kTradePassword;
    // A new trade password is checked against the login digest, and a new login password against
    // the trade digest; when no trade digest is set, the empty optional never equals the request's
    // value.
    const auto& other = trade ? std::optional(subscriber->passwordDigest) : subscriber->tradePasswordDigest;
    if (other == password)
        return { ServiceStatus::kSamePasswords, "登录密码和交易密码一致了", std::nullopt };
    // Any status other than "1" changes the login password.
    if (trade)
        subscriber->tradePasswordDigest = password;
    else
        subscriber->passwordDigest = password;
    return { ServiceStatus::kOk, "修改成功", std::nullopt };
}

ServiceReply getMessageCode(ServiceState& state, const ServiceRequest& request)
{
    auto phone = request.field("phone");
    // Only checks that the number belongs to the operator; the phone need not be registered yet.
    if (!state.isOperatorNumber(phone))
        return { ServiceStatus::kNotAllowedToRegister, "用户不允许注册", std::nullopt };
    // Type "0" sends a code; any other type checks "yan" against the code stored for the phone.
    if (request.field("type") == kSendCode) {
        state.sendSmsCode(phone);
        return { ServiceStatus::kOk, "验证码已发送", "1" };
    }
    auto code = state.smsCode(phone);
    if (!code || *code != request.field("yan"))
        return { ServiceStatus::kWrongCode, "验证码错误", std::nullopt };
    return { ServiceStatus::kOk, "验证成功", "1" };
}

ServiceReply getRandomPassword(ServiceState& state, const ServiceRequest& request)
{
    auto phone = request.field("phone");
    if (!state.subscriber(phone))
        return { ServiceStatus::kNotRegistered, "用户未注册", std::nullopt };
    state.sendRandomPassword(phone);
    return { ServiceStatus::kDone, "随机密码已发送", "1" };
}

ServiceReply varifyPhoneQuery(ServiceState& state, const ServiceRequest& request)
{
    auto phone = request.field("phone");
    // Always answers kDone: "effective" is 1 when the number belongs to the operator, and
    // "flux_user" is 1 when it is registered, otherwise 0.
    return { ServiceStatus::kDone, "",
        nlohmann::json { { "effective", state.isOperatorNumber(phone) ? 1 : 0 },
            { "flux_user", state.subscriber(phone) ? 1 : 0 } } };
}

ServiceReply modifyUserInfo(ServiceState& state, const ServiceRequest& request)
{
    auto caller = ServiceCaller::of(state, request.field("phone"), request.field("session_id"));
    if (!caller.subscriber)
        return caller.refusal;
    // The nickname becomes whatever the field holds, and the reply echoes it back.
    caller.subscriber->nickname = request.field("nickname");
    return { ServiceStatus::kDone, "修改成功", caller.subscriber->nickname };
}

// The address carries phone, session and product instance; the body one picture, which the
// service then hands out at its path.
ServiceReply uploadHeadPortrait(ServiceState& state, const ServiceRequest& request)
{
    const auto& segments = request.pathSegments;
    // The segments are phone, session and product instance; only the first two are used.
    if (segments.size() != 3)
        return { ServiceStatus::kFailed, "失败", std::nullopt };
    auto caller = ServiceCaller::of(state, segments[0], segments[1]);
    if (!caller.subscriber)
        return caller.refusal;
    // Exactly one file with non-empty data is accepted.
    if (request.files.size() != 1 || request.files.front().data.empty())
        return { ServiceStatus::kFailed, "没有图片", std::nullopt };
    const auto& file = request.files.front();
    auto path = state.setHeadPicture(*caller.subscriber, file.fileName, { file.contentType, file.data });
    return { ServiceStatus::kDone, "上传成功", path };
}

ServiceReply autotrans(ServiceState& state, const ServiceRequest& request)
{
    auto caller = ServiceCaller::of(state, request.field("phone"), request.field("event_session"));
    if (!caller.subscriber)
        return caller.refusal;
    // "0" turns autotrans on and any other value turns it off; the reply passes the negated flag
    // to flagText, following the request's sense in which "0" means on.
    caller.subscriber->autotrans = request.field("autotrans") == "0";
    return { ServiceStatus::kDone, "设置成功", ServiceValues::flagText(!caller.subscriber->autotrans) };
}

// A first pattern is set as it comes; replacing a known one needs the old one. The device that
// sets a pattern becomes the subscriber's device for the gesture login.
ServiceReply gesturePassword(ServiceState& state, const ServiceRequest& request)
{
    auto caller = ServiceCaller::of(state, request.field("msisdn"), request.field("event_session"));
    if (!caller.subscriber)
        return caller.refusal;
    auto& subscriber = *caller.subscriber;
    auto type = request.field("type");
    // When no gesture is stored, the empty optional never matches, so type "2" fails as a wrong
    // password.
    if (type == kReplaceGesture && subscriber.gestureDigest != request.field("gesture"))
        return { ServiceStatus::kWrongPassword, "密码错误", std::nullopt };
    // For any type other than "1" or "2", the new pattern is set without either check.
    if (type == kFirstGesture && subscriber.gestureDigest)
        return { ServiceStatus::kFailed, "手势密码已设置", std::nullopt };
    subscriber.gestureDigest = request.field("new_gesture");
    state.bindDevice(request.field("imsi"), subscriber.phone);
    return { ServiceStatus::kDone, "设置成功", "1" };
}

}

void ProfileEndpoints::addTo(EndpointTable& table)
{
    table.add({ "changepassword",
        { "phone", "verificationcode", "password", "status", "event_session", "object_id", "loginflag", "time" },
        changePassword });
    table.add({ "getmessagecode", { "phone", "type", "yan", "time" }, getMessageCode });
    table.add({ "getrandompsw", { "phone", "time" }, getRandomPassword });
    table.add({ "varify_phone_query", { "phone", "time" }, varifyPhoneQuery });
    // This token covers session_id, the field this handler reads the session from, while the other
    // endpoints use event_session.
    table.add({ "modify_user_info", { "phone", "nickname", "session_id", "object_id", "time" }, modifyUserInfo });
    // The upload carries its session in the address and has no token.
    table.add({ "uploading_head_portrait", {}, uploadHeadPortrait });
    table.add({ "autotrans", { "event_session", "object_id", "phone", "autotrans", "time" }, autotrans });
    table.add({ "gesture_password", { "event_session", "imsi", "msisdn", "gesture", "new_gesture", "type", "time" },
        gesturePassword });
}

}
