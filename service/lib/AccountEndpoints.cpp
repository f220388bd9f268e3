/*
 * Serves the device, registration and login requests against ServiceState. Each handler reads
 * request fields, checks them in a fixed order and returns a ServiceReply of status, message and
 * optional data. Every successful registration or login goes through loggedIn, which opens a new
 * session and wraps it in loginInfo's record. Devices are looked up by an identifier field and
 * carry the phone and session they were bound to. Flags go out as the strings "1" and "0".
 */
#include "service/lib/AccountEndpoints.h"

#include "service/lib/ServiceDigest.h"
#include "service/lib/ServiceState.h"
#include "service/lib/ServiceStatus.h"

namespace kovaline {
namespace {

// The phone that asks for the init parameters instead of a check.
constexpr const char* kInitParametersPhone = "KOVA";

const char* flagText(bool flag)
{
    return flag ? "1" : "0";
}

// Each call opens a fresh session for the phone, and its id travels in the record's event_session.
ServiceReply loggedIn(ServiceState& state, const Subscriber& subscriber, const char* message)
{
    return { ServiceStatus::kOk, message, AccountEndpoints::loginInfo(subscriber, state.openSession(subscriber.phone)) };
}

ServiceReply getPhoneNumber(ServiceState& state, const ServiceRequest& request)
{
    // An unknown device and a device whose phone has no subscriber get the same refusal. On
    // success the reply reuses the device's stored session instead of opening one, and adds
    // whether a gesture pattern is set.
    auto device = state.device(request.field("imsi"));
    const Subscriber* subscriber = device ? state.subscriber(device->phone) : nullptr;
    if (!subscriber)
        return { ServiceStatus::kNotRegistered, "设备未绑定用户", std::nullopt };
    auto info = AccountEndpoints::loginInfo(*subscriber, device->session);
    info["is_gesture"] = flagText(subscriber->gestureDigest.has_value());
    return { ServiceStatus::kOk, "查询成功", info };
}

// A number of the operator passes; any other is answered with the reason, which the
// account screens show.
ServiceReply varifyPhoneValid(ServiceState& state, const ServiceRequest& request)
{
    auto phone = request.field("phone");
    // This phone value asks for the phone pattern and the SMS interval, which go out in the
    // message and data slots instead of a check.
    if (phone == kInitParametersPhone)
        return { ServiceStatus::kDone, state.phonePattern(), state.smsIntervalMs() };
    if (!state.isOperatorNumber(phone))
        return { ServiceStatus::kDone, "手机号码不是本网号码", flagText(false) };
    return { ServiceStatus::kOk, "号码有效", flagText(true) };
}

ServiceReply regist(ServiceState& state, const ServiceRequest& request)
{
    auto phone = request.field("phone");
    // Checks run from operator number, through an existing account, to the SMS code, and the first
    // one that fails decides the status.
    if (!state.isOperatorNumber(phone))
        return { ServiceStatus::kNotAllowedToRegister, "用户不允许注册", std::nullopt };
    if (state.subscriber(phone))
        return { ServiceStatus::kAlreadyRegistered, "用户已经被注册过", std::nullopt };
    auto code = state.smsCode(phone);
    // The stored code is hashed with MD5 and compared with the sent field. With no code on record,
    // the request fails whatever the field holds.
    if (!code || ServiceDigest::md5(*code) != request.field("verificationcode"))
        return { ServiceStatus::kWrongCode, "验证码错误", std::nullopt };
    Subscriber subscriber;
    subscriber.phone = phone;
    // The password is stored as sent, already a digest, and login compares against it as it is.
    subscriber.passwordDigest = request.field("loginpassword");
    subscriber.nickname = request.field("nickname");
    // autotrans travels inverted, so "0" turns it on, and loginInfo sends it back inverted the
    // same way.
    subscriber.autotrans = request.field("autotrans") == "0";
    return loggedIn(state, state.addSubscriber(std::move(subscriber)), "注册成功");
}

ServiceReply checkLogin(ServiceState& state, const ServiceRequest& request)
{
    auto phone = request.field("phone");
    auto* subscriber = state.subscriber(phone);
    if (!subscriber)
        return { ServiceStatus::kNotRegistered, "用户未注册", std::nullopt };
    if (subscriber->locked)
        return { ServiceStatus::kUserLocked, "用户被锁定", std::nullopt };
    // An SMS login takes the random password sent last; a password login takes the login password
    // or that random password, as the confirmation of a forgotten gesture pattern sends it.
    bool randomMode = request.field("status") == "1";
    auto random = state.randomPassword(phone);
    auto randomDigest = random ? ServiceDigest::md5(*random) : std::string();
    auto sent = request.field("loginpassword");
    // An empty field never passes, so an absent random password, whose digest is empty, cannot be
    // matched by an empty field. With status "1" only the random password's digest passes.
    // Otherwise the login digest passes too.
    bool accepted = !sent.empty() && (sent == randomDigest || (!randomMode && sent == subscriber->passwordDigest));
    if (!accepted)
        return { ServiceStatus::kWrongPassword, "密码错误", std::nullopt };
    return loggedIn(state, *subscriber, "登录成功");
}

// An account switch ends the session it names; every refusal of a switch is answered with 201
// and the reason as message.
ServiceReply login(ServiceState& state, const ServiceRequest& request)
{
    if (request.field("login_type") != "1")
        return checkLogin(state, request);
    // The old session must still be live before the switch is tried. It is closed only after the
    // new login succeeds, so a failed switch leaves that session open.
    auto session = request.field("session_id");
    if (!state.sessionPhone(session))
        return { ServiceStatus::kFailed, "会话已失效，请重新登录", std::nullopt };
    auto reply = checkLogin(state, request);
    if (reply.status != ServiceStatus::kOk)
        return { ServiceStatus::kFailed, reply.message, std::nullopt };
    state.closeSession(session);
    return reply;
}

ServiceReply gestureLogin(ServiceState& state, const ServiceRequest& request)
{
    auto device = state.device(request.field("imisnumber"));
    auto* subscriber = device ? state.subscriber(device->phone) : nullptr;
    if (!subscriber)
        return { ServiceStatus::kNotRegistered, "设备未绑定用户", std::nullopt };
    // The session sent must equal the one stored for the device, not just any live session.
    if (request.field("imissession") != device->session)
        return { ServiceStatus::kSessionInvalid, "会话状态错误", std::nullopt };
    // An optional is compared with a string here, so when no pattern is set the comparison never
    // holds.
    if (subscriber->gestureDigest != request.field("pattern"))
        return { ServiceStatus::kWrongPassword, "手势密码错误", std::nullopt };
    return loggedIn(state, *subscriber, "登录成功");
}

}

void AccountEndpoints::addTo(EndpointTable& table)
{
    // Each endpoint is registered under its request name with the names of its request's fields
    // and its handler.
    table.add({ "get_phone_number", { "imsi", "time" }, getPhoneNumber });
    table.add({ "varify_phone_valid", { "phone", "time" }, varifyPhoneValid });
    table.add({ "regist", { "phone", "verificationcode", "loginpassword", "nickname", "autotrans", "time" }, regist });
    table.add({ "login", { "phone", "loginpassword", "status", "login_type", "session_id", "time" }, login });
    table.add({ "gesture_login", { "imissession", "imisnumber", "logintype", "pattern", "time" }, gestureLogin });
}

nlohmann::json AccountEndpoints::loginInfo(const Subscriber& subscriber, const std::string& session)
{
    // Apart from the subscriber's own values, the transfer and rule fields are constant.
    // is_transpwd tells whether a trade password is set.
    return {
        { "event_session", session },
        { "head_image", subscriber.headImage },
        { "phone", subscriber.phone },
        { "nickname", subscriber.nickname },
        { "prd_inst_id", subscriber.prdInstId },
        { "userId", subscriber.userId },
        { "trans_flag", "0" },
        { "trans_total", "0" },
        { "is_prepay", flagText(subscriber.prepaid) },
        { "is_transpwd", flagText(subscriber.tradePasswordDigest.has_value()) },
        { "autotrans", flagText(!subscriber.autotrans) },
        { "rule_result", "1" },
        { "rule_flag", "0" },
        { "rule_name", "" },
        { "value", "0" },
    };
}

}
