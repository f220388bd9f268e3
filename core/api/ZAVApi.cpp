#include "core/api/ZAVApi.h"

#include "core/api/NSString+ThreeDES.h"
#include "core/api/ZAVApiLog.h"
#include "core/api/ZAVApiUtil.h"
#include "core/api/ZAVForcedLogout.h"
#include "core/model/JsonValue.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "platform/foundation/PlatformClock.h"
#include "shared_utils/foundation/SUStringUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <regex>

using kovaline::HttpFields;
using kovaline::JsonValue;
using kovaline::ZAVApiLog;

namespace {

constexpr size_t kTimeStampLength = 13;
constexpr int64_t kStatusOk = 200;
constexpr int64_t kStatusFailed = 201;
constexpr int64_t kStatusSessionInvalid = 206;
constexpr const char* kPlaceholder = "KOVA";
constexpr const char* kCharsetHeader = "Charset";
constexpr const char* kCharset = "UTF-8";
constexpr const char* kCannotConnect = "Could not connect to the server.";
constexpr const char* kNotFound = "API not found";
constexpr const char* kLoginCannotConnect = "无法连接服务器";
constexpr const char* kLoginNotFound = "页面未找到";
constexpr const char* kForcedLogoutAlert = "您的账户已被迫下线，请重新登录";
constexpr const char* kGestureRefusal = "密码错误";

struct StatusRow {
    int64_t status;
    const char* text;
};

constexpr std::array<StatusRow, 25> kStatusTable { {
    { 201, "失败" },
    { 204, "密码错误" },
    { 205, "验证码错误" },
    { 206, "会话状态错误" },
    { 207, "用户已经被注册过" },
    { 209, "用户未注册" },
    { 210, "流量转出失败" },
    { 211, "用户被锁定" },
    { 212, "发红包列表错误" },
    { 213, "查询可用流量失败" },
    { 214, "帐本余额不足" },
    { 215, "查询银行失败" },
    { 216, "用户已经登录" },
    { 217, "红包抢重复" },
    { 218, "不能送红包或流量给自己" },
    { 220, "校验码校验失败" },
    { 221, "获取好友列表失败" },
    { 225, "用户已退出" },
    { 226, "转赠金额为0" },
    { 227, "无可抢红包" },
    { 228, "红包已失效" },
    { 229, "用户不允许注册" },
    { 230, "登录密码和交易密码一致了" },
    { 231, "您的赠送次数或赠送额度已达到上限，请择日再送。" },
    { 8985, "用户名或密码错误" },
} };

std::vector<std::string> managerContentTypes()
{
    return { "application/json", "text/json", "text/html", "text/plain" };
}

// The integer value of a "status": a number or a numeric text; a missing one counts as 0.
std::optional<int64_t> statusValue(const nlohmann::json& status)
{
    if (status.is_null())
        return 0;
    if (status.is_number())
        return JsonValue::longLong(nlohmann::json { { "status", status } }, "status");
    static const std::regex numeric(R"(^\s*[+-]?\d+)");
    if (status.is_string() && std::regex_search(status.get_ref<const std::string&>(), numeric))
        return JsonValue::longLongOfText(status.get_ref<const std::string&>());
    return std::nullopt;
}

std::string masked(const nlohmann::json& value)
{
    return ZAVApiLog::masked(value).dump();
}

template <class Result>
ZAVApi::StatusBlock withoutResult(const ZAVApiHandler<Result>& handler)
{
    if (!handler)
        return nullptr;
    return [handler](int32_t code, const std::optional<std::string>& message) { handler(code, message, Result {}); };
}

}

// One reply read into the envelope's members.
struct ZAVApi::Reply {
    nlohmann::json object;
    std::optional<std::string> bodyText;
    nlohmann::json status;
    int64_t statusValue = 0;
    std::optional<std::string> message;
    nlohmann::json result;
};

// One request under way: the operation that sent it, its address, fields and variant.
struct ZAVApi::Call {
    std::string operation;
    std::string url;
    HttpFields fields;
    Variant variant = Variant::Manager;
    std::vector<kovaline::HttpFilePart> files;
    std::string cannotConnectText = kCannotConnect;
    std::string notFoundText = kNotFound;
};

// ---- The frame

bool ZAVApi::checkGlobelError(const nlohmann::json& status, const std::optional<std::string>&, bool checkLoginStatus,
    const StatusBlock& block)
{
    auto value = statusValue(status);
    if (!value)
        return false;
    auto text = statusText(*value);
    if (!text)
        return false;
    if (block)
        block(code(CodeMode::Normalised, *value), text);
    if (std::llabs(*value) == kStatusSessionInvalid && checkLoginStatus)
        kovaline::ZAVForcedLogout::perform(kForcedLogoutAlert);
    return true;
}

std::optional<std::string> ZAVApi::statusText(int64_t status)
{
    auto absolute = status == std::numeric_limits<int64_t>::min() ? status : std::llabs(status);
    for (const auto& row : kStatusTable) {
        if (row.status == absolute)
            return row.text;
    }
    return std::nullopt;
}

std::string ZAVApi::getCurrentTimeStamp() const
{
    return fmt::format("{:f}", kovaline::PlatformClock::now() * 1000.0).substr(0, kTimeStampLength);
}

std::optional<std::string> ZAVApi::DataTOjsonString(const nlohmann::json& object) const
{
    try {
        return object.dump(2);
    } catch (const nlohmann::json::exception& error) {
        ZAVApiLog::debug("DataTOjsonString", fmt::format("Got an error: {}", error.what()));
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ZAVApi::dictionaryWithJsonString(const std::optional<std::string>& text) const
{
    if (!text)
        return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& error) {
        ZAVApiLog::debug("dictionaryWithJsonString", fmt::format("json解析失败：{}", error.what()));
        return std::nullopt;
    }
}

int32_t ZAVApi::code(CodeMode mode, int64_t status)
{
    if (mode == CodeMode::Normalised) {
        if (status == 0)
            return 1;
        if (status != kStatusOk)
            status = status == std::numeric_limits<int64_t>::min() ? status : -std::llabs(status);
    }
    return static_cast<int32_t>(std::clamp<int64_t>(status, std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max()));
}

HttpFields ZAVApi::signedFields(HttpFields fieldsInTokenOrder, HttpFields unsignedFields) const
{
    fieldsInTokenOrder.emplace_back("time", getCurrentTimeStamp());
    std::string joined;
    for (const auto& [name, value] : fieldsInTokenOrder)
        joined += value;
    auto token = ThreeDES::encrypt(joined);
    for (auto& field : unsignedFields)
        fieldsInTokenOrder.push_back(std::move(field));
    fieldsInTokenOrder.emplace_back("token", token);
    return fieldsInTokenOrder;
}

ZAVApi::Call ZAVApi::call(const std::string& operation, const std::string& endpoint, HttpFields fieldsInTokenOrder) const
{
    Call made;
    made.operation = operation;
    made.url = ZAVApiUtil::genFullUrl(endpoint, std::nullopt);
    made.fields = signedFields(std::move(fieldsInTokenOrder));
    return made;
}

kovaline::HttpRequest ZAVApi::request(const Call& call)
{
    using kovaline::HttpRequest;
    if (call.variant == Variant::Multipart)
        return HttpRequest::multipartPost(call.url, call.fields, call.files);
    auto request = HttpRequest::formPost(call.url, call.fields);
    switch (call.variant) {
    case Variant::Manager:
        request.timeoutSeconds = kManagerTimeoutSeconds;
        request.acceptedContentTypes = managerContentTypes();
        break;
    case Variant::ManagerJsonTypes:
        request.timeoutSeconds = kManagerTimeoutSeconds;
        break;
    case Variant::HandBuiltTextReply:
        request.acceptedContentTypes.clear();
        request.reading = kovaline::HttpBodyReading::Raw;
        [[fallthrough]];
    case Variant::HandBuilt:
        request.headers.emplace_back(kCharsetHeader, kCharset);
        break;
    case Variant::Multipart:
        break;
    }
    return request;
}

void ZAVApi::log(const Call& call, const std::string& message)
{
    ZAVApiLog::debug(call.operation, message);
}

void ZAVApi::send(const Call& call, OnReply onReply, OnFailure onFailure)
{
    bool handBuilt = call.variant == Variant::HandBuilt || call.variant == Variant::HandBuiltTextReply;
    if (handBuilt)
        log(call, fmt::format("request dic {}", ZAVApiLog::masked(call.fields).dump()));
    auto textReply = call.variant == Variant::HandBuiltTextReply;
    kovaline::HttpClient::shared().send(
        request(call),
        [self = self(), call, onReply, onFailure, textReply](const kovaline::HttpReply& httpReply) {
            Reply reply;
            reply.bodyText = httpReply.body;
            reply.object = textReply ? self->textReplyObject(httpReply.body) : httpReply.json;
            if (!reply.object.is_object() && !reply.object.is_null()) {
                self->failed(call, httpReply, kovaline::HttpError::make(kovaline::HttpError::kCannotDecodeContentData,
                    "The reply is not a JSON object.", call.url), onFailure);
                return;
            }
            reply.status = JsonValue::member(reply.object, "status") ? reply.object["status"] : nlohmann::json();
            auto value = statusValue(reply.status);
            if (!value) {
                self->failed(call, httpReply, kovaline::HttpError::make(kovaline::HttpError::kCannotDecodeContentData,
                    "The reply's status is not a number.", call.url), onFailure);
                return;
            }
            reply.statusValue = *value;
            reply.message = JsonValue::text(reply.object, "message");
            reply.result = JsonValue::member(reply.object, "result") ? reply.object["result"] : nlohmann::json();
            onReply(reply);
        },
        [self = self(), call, onFailure](const kovaline::HttpReply& httpReply, const kovaline::HttpError& error) {
            self->failed(call, httpReply, error, onFailure);
        });
    if (!handBuilt && call.variant != Variant::Multipart)
        log(call, fmt::format("request url get {}", call.url));
}

nlohmann::json ZAVApi::textReplyObject(const std::optional<std::string>& body) const
{
    return ZAVApiUtil::dictionaryWithJsonString(body).value_or(nlohmann::json());
}

void ZAVApi::failed(const Call& call, const kovaline::HttpReply& reply, const kovaline::HttpError& error,
    const OnFailure& onFailure)
{
    log(call, fmt::format("url:({}), response:({})", call.url, ZAVApiLog::maskedBody(reply.body)));
    log(call, fmt::format("Error: {}", error.userInfo.dump()));
    if (error.code != 0) {
        onFailure(kovaline::HttpError::kCannotConnectToHost, call.cannotConnectText);
        return;
    }
    log(call, fmt::format("error:{}", error.userInfo.dump()));
    onFailure(-404, call.notFoundText);
}

template <class Result>
bool ZAVApi::answeredByStatusTable(const Call& call, const Reply& reply, bool checkLoginStatus,
    const ZAVApiHandler<Result>& handler)
{
    if (!checkGlobelError(reply.status, reply.message, checkLoginStatus, withoutResult(handler)))
        return false;
    log(call, fmt::format("url:({}), response:({})", call.url, ZAVApiLog::maskedBody(reply.bodyText)));
    return true;
}

template <class Result>
void ZAVApi::answer(const Call& call, const Reply& reply, CodeMode mode, bool checkLoginStatus,
    const ZAVApiHandler<Result>& handler, Result result)
{
    if (answeredByStatusTable(call, reply, checkLoginStatus, handler))
        return;
    handler(code(mode, reply.statusValue), reply.message, std::move(result));
}

std::shared_ptr<ZAVApi> ZAVApi::self()
{
    return std::static_pointer_cast<ZAVApi>(shared_from_this());
}

// ---- Device, registration and login

void ZAVApi::get_phone_numberWithHanlder(ZAVLoginHandler handler)
{
    auto request = call("get_phone_numberWithHanlder", "get_phone_number", { { "imsi", ZAVContext::UUID() } });
    send(
        request,
        [self = self(), request, handler](const Reply& reply) {
            log(request, fmt::format("url:({}), returnContent: {}", request.url, masked(reply.object)));
            auto record = ZAVLoginInfo::fromJSON(reply.result, false);
            if (self->answeredByStatusTable(request, reply, false, handler))
                return;
            auto isGesture = JsonValue::text(reply.result, "is_gesture");
            auto context = ZAVContext::sharedContext();
            context->setHasGesture(isGesture && JsonValue::flagOf(*isGesture));
            context->setImsiUser(record);
            if (handler)
                handler(code(CodeMode::Raw, reply.statusValue), reply.message, record);
        },
        [handler](int32_t code, const std::string& message) {
            if (handler)
                handler(code, message, nullptr);
        });
}

void ZAVApi::varify_phone_valid(const std::string& phone, ZAVApiHandler<nlohmann::json> handler)
{
    auto request = call("varify_phone_valid", "varify_phone_valid", { { "phone", phone } });
    send(
        request,
        [self = self(), request, handler](const Reply& reply) {
            log(request, fmt::format("returnContent: {}", masked(reply.object)));
            self->answer(request, reply, CodeMode::Normalised, false, handler, reply.result);
        },
        [handler](int32_t code, const std::string& message) { handler(code, message, nullptr); });
}

void ZAVApi::regist(const std::string& phone, const std::string& verificationcode, const std::string& loginpassword,
    const std::string&, const std::optional<std::string>& nickName, bool autotrans, ZAVLoginHandler handler)
{
    auto request = call("regist", "regist",
        { { "phone", phone }, { "verificationcode", ThreeDES::encrypt(verificationcode) },
            { "loginpassword", ThreeDES::encrypt(loginpassword) },
            { "nickname", SUStringUtils::isStringBlank(nickName) ? kPlaceholder : *nickName },
            { "autotrans", autotrans ? "0" : "1" } });
    send(
        request,
        [self = self(), request, handler, phone](const Reply& reply) {
            log(request, fmt::format("register returnContent: {}", masked(reply.object)));
            auto record = ZAVLoginInfo::fromJSON(reply.result);
            record->setPhone(phone);
            if (self->answeredByStatusTable(request, reply, false, handler))
                return;
            self->refreshDeviceUser([handler, reply, record] {
                handler(code(CodeMode::Raw, reply.statusValue), reply.message, record);
            });
        },
        [handler](int32_t code, const std::string& message) { handler(code, message, nullptr); });
}

void ZAVApi::login(const std::string& phone, const std::optional<std::string>& password, bool isVCodeMode, bool isLogout,
    const std::string& sessionId, ZAVLoginHandler handler)
{
    auto request = call("login", "login",
        { { "phone", phone }, { "loginpassword", password ? ThreeDES::encrypt(*password) : std::string() },
            { "status", isVCodeMode ? "1" : "0" }, { "login_type", isLogout ? "1" : "0" }, { "session_id", sessionId } });
    request.cannotConnectText = kLoginCannotConnect;
    request.notFoundText = kLoginNotFound;
    send(
        request,
        [self = self(), request, handler, isLogout](const Reply& reply) {
            log(request, fmt::format("returnContent: {}", masked(reply.object)));
            auto record = ZAVLoginInfo::fromJSON(reply.result);
            if (isLogout && reply.statusValue == kStatusFailed) {
                handler(code(CodeMode::Raw, reply.statusValue), reply.message, record);
                return;
            }
            if (self->answeredByStatusTable(request, reply, false, handler))
                return;
            self->refreshDeviceUser([handler, reply, record] {
                handler(code(CodeMode::Raw, reply.statusValue), reply.message, record);
            });
        },
        [handler](int32_t code, const std::string& message) { handler(code, message, nullptr); });
}

void ZAVApi::gesture_login(const std::optional<std::string>& pattern, ZAVLoginHandler handler)
{
    auto imsiUser = ZAVContext::sharedContext()->imsiUser();
    if (imsiUser && SUStringUtils::isStringNotBlank(imsiUser->event_session())) {
        gestureLogin(pattern, std::move(handler));
        return;
    }
    get_phone_numberWithHanlder([self = self(), pattern, handler](int32_t, const auto&, auto) {
        self->gestureLogin(pattern, handler);
    });
}

void ZAVApi::gestureLogin(const std::optional<std::string>& pattern, ZAVLoginHandler handler)
{
    auto imsiUser = ZAVContext::sharedContext()->imsiUser();
    auto session = imsiUser ? imsiUser->event_session() : std::nullopt;
    auto request = call("gestureLogin", "gesture_login",
        { { "imissession", session.value_or("") }, { "imisnumber", ZAVContext::UUID() }, { "logintype", "0" },
            { "pattern", ThreeDES::encrypt(pattern.value_or("")) } });
    // The one endpoint addressed without the closing "/".
    request.url = ZAVApiUtil::genFullUrl("gesture_login");
    request.variant = Variant::ManagerJsonTypes;
    send(
        request,
        [self = self(), request, handler](const Reply& reply) {
            log(request, fmt::format("returnContent: {}", masked(reply.object)));
            auto record = ZAVLoginInfo::fromJSON(reply.result);
            if (reply.statusValue != kStatusOk) {
                handler(-kStatusFailed, kGestureRefusal, record);
                return;
            }
            self->refreshDeviceUser([handler, reply, record] {
                handler(code(CodeMode::Raw, reply.statusValue), reply.message, record);
            });
        },
        [handler](int32_t code, const std::string& message) { handler(code, message, nullptr); });
}

void ZAVApi::refreshDeviceUser(std::function<void()> then)
{
    if (ZAVContext::sharedContext()->hasGesture()) {
        then();
        return;
    }
    get_phone_numberWithHanlder([then](int32_t, const auto&, auto) { then(); });
}
