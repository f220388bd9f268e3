#include "core/api/ZAVApi.h"

#include "core/api/NSString+ThreeDES.h"
#include "core/api/ZAVApiLog.h"
#include "core/api/ZAVApiUtil.h"
#include "core/api/ZAVForcedLogout.h"
#include "core/model/AddBookWrap.h"
#include "core/model/JsonValue.h"
#include "core/model/ZAVCheckPhoneResult.h"
#include "core/model/ZAVFlowBank.h"
#include "core/model/ZAVFlowBankDetail.h"
#include "core/model/ZAVFlowRecord.h"
#include "core/model/ZAVFlowType.h"
#include "core/model/ZAVFlows.h"
#include "core/model/ZAVGetRedPaper.h"
#include "core/model/ZAVLastMonth.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/model/ZAVRedPaper.h"
#include "core/model/ZAVRedPaperDetial.h"
#include "core/model/ZAVRushResult.h"
#include "core/model/ZAVUser.h"
#include "core/session/ZAVContext.h"
#include "platform/foundation/NSDate.h"
#include "platform/foundation/PlatformClock.h"
#include "shared_utils/foundation/SUDateUtils.h"
#include "shared_utils/foundation/SUStringUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <random>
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
constexpr const char* kLoginCannotConnect = "无法连接服务器";
constexpr const char* kLoginNotFound = "页面未找到";
constexpr const char* kForcedLogoutAlert = "您的账户已被迫下线，请重新登录";
constexpr const char* kGestureRefusal = "密码错误";
constexpr int64_t kKilobytesPerMegabyte = 1024;
constexpr const char* kAvatarContentType = "image/jpg";
constexpr const char* kAvatarNameFormat = "yyyyMMddHHmmssSSS";
constexpr const char* kDateFormat = "yyyyMMdd";
constexpr const char* kNoFriendsText = "提示：没有好友数据";
// How a JSON null "result" reads as text.
constexpr const char* kNullResultText = "<null>";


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

// The session values of the logged-in user; empty texts when nobody is logged in.
struct UserFields {
    std::string phone;
    std::string session;
    std::string prdInstId;
    int32_t isPrepay = 0;

    static UserFields current()
    {
        auto user = ZAVContext::sharedContext()->user();
        if (!user)
            return {};
        return { user->phone().value_or(""), user->event_session().value_or(""), user->prd_inst_id().value_or(""),
            user->isPrepay() };
    }
};

// Whole megabytes as the kilobytes a request carries, held within the 64-bit range.
std::string kilobytesText(int64_t megabytes)
{
    constexpr int64_t limit = std::numeric_limits<int64_t>::max() / kKilobytesPerMegabyte;
    return std::to_string(std::clamp(megabytes, -limit, limit) * kKilobytesPerMegabyte);
}

const char* flagText(bool flag)
{
    return flag ? "1" : "0";
}

template <class Record>
std::optional<std::vector<std::shared_ptr<Record>>> recordList(const nlohmann::json& array)
{
    return JsonValue::records<Record>(array);
}

template <class Result>
ZAVApi::StatusBlock withoutResult(const ZAVApiHandler<Result>& handler)
{
    if (!handler)
        return nullptr;
    return [handler](int32_t code, const std::optional<std::string>& message) { handler(code, message, Result {}); };
}

}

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

ZAVApi::Call ZAVApi::call(const std::string& operation, const std::string& endpoint, HttpFields fieldsInTokenOrder,
    HttpFields unsignedFields) const
{
    Call made;
    made.operation = operation;
    made.url = ZAVApiUtil::genFullUrl(endpoint, std::nullopt);
    made.fields = signedFields(std::move(fieldsInTokenOrder), std::move(unsignedFields));
    return made;
}

kovaline::HttpRequest ZAVApi::request(const Call& call)
{
    using kovaline::HttpRequest;
    auto request = call.variant == Variant::Multipart ? HttpRequest::multipartPost(call.url, call.fields, call.files)
                                                      : HttpRequest::formPost(call.url, call.fields);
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
    if (call.timeoutSeconds)
        request.timeoutSeconds = *call.timeoutSeconds;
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
        log(call, fmt::format("{}request url get {}", call.logPrefix, call.url));
}

nlohmann::json ZAVApi::textReplyObject(const std::optional<std::string>& body) const
{
    return ZAVApiUtil::dictionaryWithJsonString(body).value_or(nlohmann::json());
}

void ZAVApi::failed(const Call& call, const kovaline::HttpReply& reply, const kovaline::HttpError& error,
    const OnFailure& onFailure)
{
    log(call, fmt::format("url:({}), response:({})", call.loggedUrl.value_or(call.url), ZAVApiLog::maskedBody(reply.body)));
    if (call.logsErrorDetail)
        log(call, fmt::format("Error: {}", error.userInfo.dump()));
    if (call.badStatusText && error.code == kovaline::HttpError::kBadServerResponse) {
        onFailure(error.code, *call.badStatusText);
        return;
    }
    if (error.code != 0) {
        onFailure(kovaline::HttpError::kCannotConnectToHost, call.cannotConnectText);
        return;
    }
    log(call, fmt::format("{}error:{}", call.logPrefix, error.userInfo.dump()));
    onFailure(-404, call.notFoundText);
}

template <class Result>
bool ZAVApi::answeredByStatusTable(const Call& call, const Reply& reply, bool checkLoginStatus,
    const ZAVApiHandler<Result>& handler)
{
    if (!checkGlobelError(reply.status, reply.message, checkLoginStatus, withoutResult(handler)))
        return false;
    log(call, fmt::format("url:({}), response:({})", call.loggedUrl.value_or(call.url), ZAVApiLog::maskedBody(reply.bodyText)));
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

// ---- Shared by the remaining endpoints

template <class Result>
void ZAVApi::exchange(const Call& request, CodeMode mode, bool checkLoginStatus, std::vector<ReplyLine> replyLines,
    std::function<Result(const Reply&)> makeResult, ZAVApiHandler<Result> handler)
{
    send(
        request,
        [self = self(), request, mode, checkLoginStatus, replyLines, makeResult, handler](const Reply& reply) {
            for (const auto& line : replyLines)
                log(request, line.prefix + (line.bodyText ? ZAVApiLog::maskedBody(reply.bodyText) : masked(reply.object)));
            auto result = makeResult(reply);
            self->answer(request, reply, mode, checkLoginStatus, handler, std::move(result));
        },
        [handler](int32_t code, const std::string& message) { handler(code, message, Result {}); });
}

namespace {

// The reply's "result" as text: a text as it is, a number in decimal, none without a "result".
std::optional<std::string> resultText(const nlohmann::json& object)
{
    const auto* result = JsonValue::member(object, "result");
    if (!result)
        return std::nullopt;
    if (result->is_null())
        return kNullResultText;
    if (auto text = JsonValue::textOf(*result))
        return text;
    return result->dump();
}

}

// ---- Passwords, SMS codes, phone checks and profile

void ZAVApi::changepassword(const std::string& phone, const std::string& verificationcode, const std::string& password,
    int32_t type, ZAVPlainHandler handler)
{
    auto user = ZAVContext::sharedContext()->user();
    auto fields = UserFields::current();
    auto request = call("changepassword", "changepassword",
        { { "phone", phone }, { "verificationcode", ThreeDES::encrypt(verificationcode) },
            { "password", ThreeDES::encrypt(password) }, { "status", type == 2 ? "1" : "0" },
            { "event_session", user ? fields.session : kPlaceholder },
            { "object_id", user ? fields.prdInstId : kPlaceholder }, { "loginflag", std::to_string(type) } });
    exchange<std::nullptr_t>(request, CodeMode::Raw, true, { { "returnContent: " } },
        [](const Reply&) { return nullptr; }, std::move(handler));
}

void ZAVApi::getmessagecode(const std::string& phone, int32_t type, const std::optional<std::string>& msgCode,
    ZAVTextHandler handler)
{
    auto request = call("getmessagecode", "getmessagecode",
        { { "phone", phone }, { "type", std::to_string(type) }, { "yan", msgCode.value_or(kPlaceholder) } });
    exchange<std::optional<std::string>>(request, CodeMode::Raw, true, { { "getmessagecode returnContent: " } },
        [](const Reply& reply) { return resultText(reply.object); }, std::move(handler));
}

void ZAVApi::getrandompsw(const std::string& phone, ZAVApiHandler<nlohmann::json> handler)
{
    auto request = call("getrandompsw", "getrandompsw", { { "phone", phone } });
    exchange<nlohmann::json>(request, CodeMode::Normalised, false, { { "returnContent: " } },
        [](const Reply& reply) { return reply.result; }, std::move(handler));
}

void ZAVApi::varify_phone_query(const std::string& phone, ZAVApiHandler<std::shared_ptr<ZAVCheckPhoneResult>> handler)
{
    auto request = call("varify_phone_query", "varify_phone_query", { { "phone", phone } });
    exchange<std::shared_ptr<ZAVCheckPhoneResult>>(request, CodeMode::Normalised, false, { { "returnContent: " } },
        [](const Reply& reply) { return ZAVCheckPhoneResult::fromJSON(reply.result); }, std::move(handler));
}

void ZAVApi::modify_user_info(const std::string& nickname, ZAVTextHandler handler)
{
    auto user = UserFields::current();
    auto request = call("modify_user_info", "modify_user_info",
        { { "phone", user.phone }, { "nickname", nickname }, { "session_id", user.session },
            { "object_id", user.prdInstId } });
    request.variant = Variant::HandBuilt;
    exchange<std::optional<std::string>>(request, CodeMode::Normalised, true, { { "returnContent: " } },
        [](const Reply& reply) { return resultText(reply.object); }, std::move(handler));
}

void ZAVApi::uploading_head_portrait(const std::string& jpegData, ZAVApiHandler<nlohmann::json> handler)
{
    auto user = UserFields::current();
    // The part's name and file name: the local time to the millisecond and a random number.
    static thread_local std::mt19937 random { std::random_device {}() };
    auto fileName = SUDateUtils::getDateString(NSDate::date(), kAvatarNameFormat) + std::to_string(random()) + ".jpg";
    Call request;
    request.operation = "uploading_head_portrait";
    auto address = [&](const std::string& session) {
        return ZAVApiUtil::genFullUrl("uploading_head_portrait",
            std::vector<std::optional<std::string>> { user.phone, session, user.prdInstId });
    };
    request.url = address(user.session);
    request.loggedUrl = address(ZAVApiLog::kMask);
    request.variant = Variant::Multipart;
    request.files = { { fileName, fileName, kAvatarContentType, jpegData } };
    request.logsErrorDetail = false;
    exchange<nlohmann::json>(request, CodeMode::Normalised, true, { { "uploading_head_portrait:" } },
        [](const Reply& reply) {
            if (reply.result.is_string())
                return nlohmann::json(ZAVApiUtil::genFullUrl(reply.result.get<std::string>()));
            return reply.result;
        },
        std::move(handler));
}

void ZAVApi::autotrans(bool on, ZAVTextHandler handler)
{
    auto user = UserFields::current();
    auto request = call("autotrans", "autotrans",
        { { "event_session", user.session }, { "object_id", user.prdInstId }, { "phone", user.phone },
            { "autotrans", on ? "0" : "1" } });
    request.variant = Variant::ManagerJsonTypes;
    exchange<std::optional<std::string>>(request, CodeMode::Normalised, false, { { "returnContent: " } },
        [](const Reply& reply) { return resultText(reply.object); }, std::move(handler));
}

void ZAVApi::gesture_password(const std::optional<std::string>& oldGesturePwd,
    const std::optional<std::string>& newGesturePwd, int32_t action, ZAVTextHandler handler)
{
    auto user = UserFields::current();
    auto request = call("gesture_password", "gesture_password",
        { { "event_session", user.session }, { "imsi", ZAVContext::UUID() }, { "msisdn", user.phone },
            { "gesture", ThreeDES::encrypt(oldGesturePwd.value_or("")) },
            { "new_gesture", ThreeDES::encrypt(newGesturePwd.value_or("")) }, { "type", std::to_string(action) } });
    request.variant = Variant::ManagerJsonTypes;
    exchange<std::optional<std::string>>(request, CodeMode::Normalised, true,
        { { fmt::format("url:({}), returnContent: ", request.url) } },
        [](const Reply& reply) { return resultText(reply.object); }, std::move(handler));
}

// ---- Data bank, usable data and giving

void ZAVApi::get_flowbank(ZAVApiHandler<std::shared_ptr<ZAVFlowBank>> handler)
{
    auto user = UserFields::current();
    auto request = call("get_flowbank", "get_flowbank",
        { { "phone", user.phone }, { "event_session", user.session }, { "object_id", user.prdInstId } });
    exchange<std::shared_ptr<ZAVFlowBank>>(request, CodeMode::Raw, true, { { "get_flowbank returnContent: " } },
        [](const Reply& reply) { return ZAVFlowBank::fromJSON(reply.result); }, std::move(handler));
}

void ZAVApi::get_flowaccount(ZAVApiHandler<std::shared_ptr<ZAVFlows>> handler)
{
    auto user = UserFields::current();
    auto request = call("get_flowaccount", "get_flowaccount",
        { { "phone", user.phone }, { "event_session", user.session }, { "object_id", user.prdInstId },
            { "is_prepay", flagText(user.isPrepay == 1) } });
    exchange<std::shared_ptr<ZAVFlows>>(request, CodeMode::Normalised, true, { { "get flow account returnContent: " } },
        [](const Reply& reply) { return ZAVFlows::fromJSON(reply.result); }, std::move(handler));
}

void ZAVApi::flowtobank(ZAVListHandler<ZAVLastMonth> handler)
{
    auto user = UserFields::current();
    auto request = call("flowtobank", "flowtobank",
        { { "phone", user.phone }, { "event_session", user.session }, { "object_id", user.prdInstId } });
    exchange<std::optional<std::vector<std::shared_ptr<ZAVLastMonth>>>>(request, CodeMode::Raw, true,
        { { "returnContent: " } }, [](const Reply& reply) { return recordList<ZAVLastMonth>(reply.result); },
        std::move(handler));
}

void ZAVApi::flow_extraction(int64_t megabytes, const std::shared_ptr<ZAVFlowType>& type, const std::string& trade_pwd,
    ZAVPlainHandler handler)
{
    auto user = UserFields::current();
    auto request = call("flow_extraction", "flow_extraction",
        { { "phone", user.phone }, { "balance", kilobytesText(megabytes) }, { "type", type ? type->name() : "" },
            { "event_session", user.session }, { "object_id", user.prdInstId },
            { "trade_pwd", ThreeDES::encrypt(trade_pwd) }, { "is_prepay", std::to_string(user.isPrepay) } });
    exchange<std::nullptr_t>(request, CodeMode::Normalised, true, { { "returnContent: " } },
        [](const Reply&) { return nullptr; }, std::move(handler));
}

namespace {

// "endtime" of a gift: the first bank entry's end, else the held bank's date, else today.
std::string giftEndTime()
{
    const auto& bank = ZAVContext::sharedContext()->userBank();
    if (bank && !bank->list().empty())
        return std::to_string(bank->list().front()->endTime());
    if (bank)
        return std::to_string(bank->time());
    return SUDateUtils::getDateString(NSDate::date(), kDateFormat);
}

}

void ZAVApi::flow_give(const std::string& phone, const std::string& pwd, int64_t flow_number,
    const std::string& flow_type, const std::optional<std::string>& message, bool isNewBee, ZAVPlainHandler handler)
{
    auto user = UserFields::current();
    auto request = call("flow_give", "flow_give",
        { { "contributor_phone", user.phone }, { "recipient_phone", phone }, { "trans_token", ThreeDES::encrypt(pwd) },
            { "flow_number", kilobytesText(flow_number) }, { "flow_type", flow_type },
            { "message", message.value_or("") }, { "event_session", user.session }, { "object_id", user.prdInstId },
            { "flag", flagText(isNewBee) }, { "endtime", giftEndTime() } });
    request.variant = Variant::ManagerJsonTypes;
    exchange<std::nullptr_t>(request, CodeMode::Normalised, true, { { "returnContent: " } },
        [](const Reply&) { return nullptr; }, std::move(handler));
}

void ZAVApi::get_flow_records(int32_t page_number, int32_t page_count, bool isRecieve,
    ZAVListHandler<ZAVFlowRecord> handler)
{
    auto user = UserFields::current();
    auto request = call("get_flow_records", "get_flow_records",
        { { "event_session", user.session }, { "object_type", "1" }, { "object_id", user.prdInstId },
            { "msisdn", user.phone }, { "page_number", std::to_string(page_number) },
            { "page_count", std::to_string(page_count) }, { "isRecieve", isRecieve ? "true" : "false" } });
    exchange<std::optional<std::vector<std::shared_ptr<ZAVFlowRecord>>>>(request, CodeMode::Raw, true,
        { { "RESP: " }, { "returnContent: " } },
        [](const Reply& reply) { return recordList<ZAVFlowRecord>(reply.result); }, std::move(handler));
}

void ZAVApi::give_flow_list(int32_t, int32_t, ZAVPlainHandler)
{
}

// ---- Red packets and friends

void ZAVApi::make_redpaper(const std::string& trans_token, const std::string& lucky_number,
    const std::string& lucky_balance, const std::string& flow_type, const std::optional<std::string>& message,
    int32_t lucky_type, ZAVTextHandler handler)
{
    auto user = UserFields::current();
    auto request = call("make_redpaper", "make_redpaper",
        { { "phone", user.phone }, { "event_session", user.session }, { "object_id", user.prdInstId },
            { "trans_token", ThreeDES::encrypt(trans_token) }, { "lucky_number", lucky_number },
            { "lucky_balance", kilobytesText(JsonValue::longLongOfText(lucky_balance)) }, { "flow_type", flow_type },
            { "message", message.value_or("") }, { "lucky_type", std::to_string(lucky_type) } });
    exchange<std::optional<std::string>>(request, CodeMode::Normalised, true, { { "returnContent: " } },
        [](const Reply& reply) { return resultText(reply.object); }, std::move(handler));
}

void ZAVApi::get_red_packet(ZAVApiHandler<std::shared_ptr<ZAVGetRedPaper>> handler)
{
    auto user = UserFields::current();
    auto request = call("get_red_packet", "get_red_packet",
        { { "phone", user.phone }, { "event_session", user.session }, { "object_id", user.prdInstId } });
    request.variant = Variant::ManagerJsonTypes;
    exchange<std::shared_ptr<ZAVGetRedPaper>>(request, CodeMode::Normalised, false,
        { { "responseObject: " }, { "returnContent: " } },
        [](const Reply& reply) { return ZAVGetRedPaper::fromJSON(reply.result); }, std::move(handler));
}

void ZAVApi::get_redpaper_detials(const std::shared_ptr<ZAVRedPaper>& redPaper,
    ZAVApiHandler<std::shared_ptr<ZAVRedPaper>> handler)
{
    auto user = UserFields::current();
    auto request = call("get_redpaper_detials", "get_redpaper_detials",
        { { "event_session", user.session }, { "object_type", "1" }, { "object_id", user.prdInstId },
            { "msisdn", user.phone }, { "lucky_serial", redPaper ? redPaper->lid().value_or("") : "" } });
    request.logPrefix = "get_redpaper_detials::";
    exchange<std::shared_ptr<ZAVRedPaper>>(request, CodeMode::Normalised, true,
        { { request.logPrefix + "responseObject: " }, { request.logPrefix + "returnContent: " } },
        [redPaper](const Reply& reply) {
            if (redPaper)
                redPaper->setRedPaperDetialsList(JsonValue::records<ZAVRedPaperDetial>(reply.result));
            return redPaper;
        },
        std::move(handler));
}

namespace {

// Each user once, the first of a phone number winning.
std::vector<std::shared_ptr<ZAVUser>> distinctUsers(const nlohmann::json& result)
{
    std::vector<std::shared_ptr<ZAVUser>> users;
    for (auto& user : JsonValue::records<ZAVUser>(result)) {
        auto same = std::find_if(users.begin(), users.end(), [&](const auto& kept) { return kept->isEqual(user.get()); });
        if (same == users.end()) {
            users.push_back(std::move(user));
            continue;
        }
        ZAVApiLog::debug("get_user_list",
            fmt::format("get_user_list duplicate user:{}({})", user->name().value_or(""), user->phonenumber().value_or("")));
    }
    return users;
}

// The recipients of a packet as the service reads them: ["phone&1","phone&0"], 1 for a
// registered user. Each element is written as a JSON text so that no phone can break the list.
std::string recipientList(const std::vector<std::shared_ptr<ZAVUser>>& users)
{
    std::string list = "[";
    for (const auto& user : users) {
        if (list.size() > 1)
            list += ",";
        list += nlohmann::json(user->phonenumber().value_or("") + "&" + flagText(user->isRegist()))
                    .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return list + "]";
}

}

void ZAVApi::get_user_list(const std::vector<std::shared_ptr<AddBookWrap>>& contacts, ZAVListHandler<ZAVUser> handler)
{
    auto user = UserFields::current();
    std::optional<std::string> list;
    if (!contacts.empty()) {
        auto array = nlohmann::json::array();
        for (const auto& contact : contacts)
            array.push_back(contact->toDictionary());
        list = DataTOjsonString(array);
    }
    auto request = call("get_user_list", "get_user_list",
        { { "phone", user.phone }, { "event_session", user.session }, { "object_id", user.prdInstId } },
        { { "list", list.value_or("[]") } });
    request.variant = Variant::HandBuiltTextReply;
    request.logsErrorDetail = false;
    request.badStatusText = kNoFriendsText;
    exchange<std::optional<std::vector<std::shared_ptr<ZAVUser>>>>(request, CodeMode::Normalised, true,
        { { "RESP: ", true }, { "returnContent: " } }, [](const Reply& reply) { return distinctUsers(reply.result); },
        std::move(handler));
}

void ZAVApi::get_redpaper_records(bool isSend, int32_t page_num, int32_t page_count, ZAVListHandler<ZAVRedPaper> handler)
{
    auto user = UserFields::current();
    auto request = call("get_redpaper_records", "get_redpaper_records",
        { { "event_session", user.session }, { "object_type", "1" }, { "object_id", user.prdInstId },
            { "msisdn", user.phone }, { "oper_type", isSend ? "0" : "1" }, { "page_number", std::to_string(page_num) },
            { "page_count", std::to_string(page_count) } });
    exchange<std::optional<std::vector<std::shared_ptr<ZAVRedPaper>>>>(request, CodeMode::Normalised, true,
        { { "responseObject: " }, { "returnContent: " } },
        [](const Reply& reply) { return recordList<ZAVRedPaper>(reply.result); }, std::move(handler));
}

void ZAVApi::send_redpaper(const std::string& lucky_serial, const std::vector<std::shared_ptr<ZAVUser>>& list,
    ZAVPlainHandler handler)
{
    auto user = UserFields::current();
    auto request = call("send_redpaper", "send_redpaper",
        { { "phone", user.phone }, { "event_session", user.session }, { "object_id", user.prdInstId },
            { "lucky_serial", lucky_serial } },
        { { "list", recipientList(list) } });
    request.variant = Variant::HandBuiltTextReply;
    request.logsErrorDetail = false;
    exchange<std::nullptr_t>(request, CodeMode::Raw, true, { { "RESP: ", true }, { "responseObject: " } },
        [](const Reply&) { return nullptr; }, std::move(handler));
}

void ZAVApi::rush_red_paper(const std::string& lucky_serial, bool isAccountOrUser, const std::string&,
    ZAVApiHandler<std::shared_ptr<ZAVRushResult>> handler)
{
    auto user = UserFields::current();
    auto request = call("rush_red_paper", "rush_red_paper",
        { { "event_session", user.session }, { "object_type", isAccountOrUser ? "0" : "1" },
            { "object_id", user.prdInstId }, { "msisdn", user.phone }, { "lucky_pwd", "1" },
            { "lucky_serial", lucky_serial } });
    exchange<std::shared_ptr<ZAVRushResult>>(request, CodeMode::Normalised, true, { { "returnContent: " } },
        [](const Reply& reply) { return ZAVRushResult::fromJSON(reply.result); }, std::move(handler));
}

void ZAVApi::acknowledge(const std::string& lucky_serial, const std::string& content,
    ZAVApiHandler<nlohmann::json> handler)
{
    auto user = UserFields::current();
    auto request = call("acknowledge", "acknowledge",
        { { "phone", user.phone }, { "event_session", user.session }, { "lucky_serial", lucky_serial },
            { "object_id", user.prdInstId }, { "content", content } });
    log(request, fmt::format("acknowledge post:({})", ZAVApiLog::masked(request.fields).dump()));
    exchange<nlohmann::json>(request, CodeMode::Normalised, true, { { "returnContent: " } },
        [](const Reply& reply) { return reply.result; }, std::move(handler));
}
