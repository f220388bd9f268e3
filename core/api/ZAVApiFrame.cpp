/*
 * Builds, signs, sends and decodes the service requests used by the operation classes. `call`
 * turns an endpoint and fields into a `Call` with a full URL, and `signedFields` appends a time
 * and a token. `request` maps the call's variant to an `HttpRequest`, and `send` hands it to the
 * shared `HttpClient`. On reply, `readEnvelope` requires a JSON object with a numeric status
 * before `onReply` runs; every error goes through `failed`, which picks the code and text given to
 * `onFailure`. The status table, `code` and `checkStatusTable` turn server statuses into handler
 * codes and texts.
 */
#include "core/api/ZAVApiFrame.h"

#include "core/api/NSString+ThreeDES.h"
#include "core/api/ZAVApiLog.h"
#include "core/api/ZAVApiUtil.h"
#include "core/api/ZAVForcedLogout.h"
#include "core/model/JsonValue.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "platform/foundation/JsonText.h"
#include "platform/foundation/PlatformClock.h"
#include "platform/net/HttpClient.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace kovaline {
namespace {

// Cutting to 13 characters keeps a 13-digit millisecond count and drops the point and fraction:
// "1234567890123.456000" becomes "1234567890123".
constexpr size_t kTimeStampLength = 13;
constexpr const char* kCharsetHeader = "Charset";
constexpr const char* kCharset = "UTF-8";
// This text is shown through `ZAVForcedLogout::perform` when `checkStatusTable` sees the
// session-invalid status with the login check on.
constexpr const char* kForcedLogoutAlert = "您的账户已被迫下线，请重新登录";
// How a JSON null "result" reads as text.
constexpr const char* kNullResultText = "<null>";

struct StatusRow {
    int64_t status;
    const char* text;
};

// `statusText` scans the table linearly by absolute status, so row order only matters if a status
// were listed twice, in which case the first row would win.
constexpr auto kStatusTable = std::to_array<StatusRow>({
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
});

// This is constexpr so the static_assert below can reject, at compile time, a non-positive status
// that lookups could never match, or a null text.
constexpr bool everyRowIsFilled()
{
    return std::all_of(kStatusTable.begin(), kStatusTable.end(), [](const StatusRow& row) { return row.status > 0 && row.text; });
}

// Adding or removing a row must also update this count.
static_assert(kStatusTable.size() == 25, "the status table has 25 rows");
static_assert(everyRowIsFilled(), "every row of the status table has a status and a text");

const nlohmann::json& nullValue()
{
    // The value is static so the reference returned by `memberOrNull` stays valid after the call.
    static const nlohmann::json none;
    return none;
}

const nlohmann::json& memberOrNull(const nlohmann::json& object, const char* name)
{
    const auto* found = JsonValue::member(object, name);
    return found ? *found : nullValue();
}

// These content types are accepted only by the `Manager` variant.
std::vector<std::string> managerContentTypes()
{
    return { "application/json", "text/json", "text/html", "text/plain" };
}

// Whether the text is wholly a number: blanks, an optional sign, digits, blanks.
bool isWholeNumber(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return false;
    // `find_last_not_of` cannot miss here because a non-blank character exists. For example, "
    // -42\n" trims to "-42", then to "42" after the sign is removed.
    auto number = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    if (number.front() == '+' || number.front() == '-')
        number.remove_prefix(1);
    // A lone sign leaves nothing and fails; "200abc" fails on the letters.
    return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The integer value of a "status": a number or a text that is wholly a number ("200abc" is not
// 200); a missing one counts as 0.
std::optional<int64_t> statusValue(const nlohmann::json& status)
{
    // A missing status reads as JSON null through `memberOrNull`, so it counts as 0, which `code`
    // turns into 1 in normalised mode.
    if (status.is_null())
        return 0;
    if (status.is_number())
        return JsonValue::longLongOf(status);
    if (status.is_string() && isWholeNumber(status.get_ref<const std::string&>()))
        return JsonValue::longLongOfText(status.get_ref<const std::string&>());
    // Booleans, objects and arrays give none, which `readEnvelope` reports as an undecodable
    // status.
    return std::nullopt;
}

bool isHandBuilt(ZAVApiFrame::Variant variant)
{
    return variant == ZAVApiFrame::Variant::HandBuilt || variant == ZAVApiFrame::Variant::HandBuiltTextReply;
}

void failed(const ZAVApiFrame::Call& call, const HttpReply& reply, const HttpError& error,
    const ZAVApiFrame::OnFailure& onFailure)
{
    if (ZAVApiLog::isOn()) {
        ZAVApiFrame::log(call, fmt::format("url:({}), response:({})", call.loggedUrl.value_or(call.url), ZAVApiLog::maskedBody(reply.body)));
        if (call.logsErrorDetail)
            ZAVApiFrame::log(call, fmt::format("Error: {}", JsonText::write(error.userInfo)));
    }
    // The call's own bad-status text replaces the defaults only for a bad server response.
    if (call.badStatusText && error.code == HttpError::kBadServerResponse) {
        onFailure(error.code, *call.badStatusText);
        return;
    }
    // Any other nonzero error is reported as `kCannotConnectToHost` with the call's connection
    // text, so the original code does not reach the handler.
    if (error.code != 0) {
        onFailure(HttpError::kCannotConnectToHost, call.cannotConnectText);
        return;
    }
    // Only an error with code 0 ends here, logged with the call's prefix and reported as -404.
    ZAVApiFrame::log(call, fmt::format("{}error:{}", call.logPrefix, JsonText::write(error.userInfo)));
    onFailure(-404, call.notFoundText);
}

}

const nlohmann::json& ZAVApiFrame::Reply::status() const
{
    return memberOrNull(object, "status");
}

const nlohmann::json& ZAVApiFrame::Reply::result() const
{
    return memberOrNull(object, "result");
}

std::optional<HttpError> ZAVApiFrame::readEnvelope(const Call& call, HttpReply& httpReply, Reply& reply)
{
    // Only the text-reply variant reads a body that is not JSON at all, as an empty envelope; JSON
    // that is not an object, null included, is outside the protocol in every variant.
    bool emptyEnvelope = false;
    // Only this variant, with a body the client did not read as JSON, takes the text path.
    if (call.variant == Variant::HandBuiltTextReply && httpReply.json.is_null()) {
        // The client parsed the body already when it is JSON; what is left is "null", no JSON, or
        // a text nested past the bound, which is hostile rather than "not JSON".
        if (httpReply.body && !JsonText::withinDepth(*httpReply.body))
            return HttpError::make(HttpError::kJsonParseError, "The reply is nested too deeply.", call.url);
        auto parsed = ZAVApiUtil::dictionaryWithJsonString(httpReply.body);
        emptyEnvelope = !parsed;
        // Unparseable text leaves a null object whose missing status reads as 0, so a plain-text
        // reply succeeds with status 0. Parsed JSON that is not an object still fails below.
        reply.object = parsed ? std::move(*parsed) : nlohmann::json();
    } else {
        reply.object = std::move(httpReply.json);
    }
    if (!reply.object.is_object() && !emptyEnvelope)
        return HttpError::make(HttpError::kCannotDecodeContentData, "The reply is not a JSON object.", call.url);
    auto value = statusValue(reply.status());
    if (!value)
        return HttpError::make(HttpError::kCannotDecodeContentData, "The reply's status is not a number.", call.url);
    // The body is moved only on success, so `failed` can still log it on every error path.
    reply.bodyText = std::move(httpReply.body);
    reply.statusValue = *value;
    reply.message = JsonValue::text(reply.object, "message");
    return std::nullopt;
}

ZAVApiFrame::Call ZAVApiFrame::call(std::string operation, const std::string& endpoint, HttpFields fieldsInTokenOrder,
    HttpFields unsignedFields)
{
    Call made;
    made.operation = std::move(operation);
    made.url = ZAVApiUtil::genFullUrl(endpoint, std::nullopt);
    // Name–value fields are kept in order and the token comes last.
    made.fields = signedFields(std::move(fieldsInTokenOrder), std::move(unsignedFields));
    return made;
}

HttpFields ZAVApiFrame::signedFields(HttpFields fieldsInTokenOrder, HttpFields unsignedFields)
{
    // "time" is always the last signed value. With values "a" and "b", the encrypted text is
    // "abT", where T is the stamp, joined without separators, so reordering fields changes the
    // token.
    fieldsInTokenOrder.emplace_back("time", timeStamp());
    std::string joined;
    for (const auto& [name, value] : fieldsInTokenOrder)
        joined += value;
    auto token = ThreeDES::encrypt(joined);
    // Unsigned fields go after the signed ones and before the token, so they do not affect it.
    for (auto& field : unsignedFields)
        fieldsInTokenOrder.push_back(std::move(field));
    fieldsInTokenOrder.emplace_back("token", token);
    return fieldsInTokenOrder;
}

std::string ZAVApiFrame::timeStamp()
{
    return fmt::format("{:f}", PlatformClock::now() * 1000.0).substr(0, kTimeStampLength);
}

HttpRequest ZAVApiFrame::request(const Call& call)
{
    // Only `Multipart` sends files; every other variant posts form fields.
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
        // `JsonIfAny` lets a non-JSON body arrive with null JSON plus its text, which
        // `readEnvelope` then reads as an empty envelope.
        request.acceptedContentTypes.clear();
        request.reading = HttpBodyReading::JsonIfAny;
        // The text-reply variant also gets the charset header.
        [[fallthrough]];
    case Variant::HandBuilt:
        request.headers.emplace_back(kCharsetHeader, kCharset);
        break;
    case Variant::Multipart:
        break;
    }
    // A per-call timeout overrides the one set by the variant.
    if (call.timeoutSeconds)
        request.timeoutSeconds = *call.timeoutSeconds;
    return request;
}

void ZAVApiFrame::send(std::shared_ptr<const void> owner, const Call& call, OnReply onReply, OnFailure onFailure)
{
    // The call is copied into shared ownership so it outlives the caller's object.
    send(std::move(owner), std::make_shared<const Call>(call), std::move(onReply), std::move(onFailure));
}

void ZAVApiFrame::send(std::shared_ptr<const void> owner, std::shared_ptr<const Call> kept, OnReply onReply, OnFailure onFailure)
{
    // Both callbacks read one copy of the call.
    const auto& call = *kept;
    if (isHandBuilt(call.variant) && ZAVApiLog::isOn())
        log(call, fmt::format("request dic {}", JsonText::write(ZAVApiLog::masked(call.fields))));
    HttpClient::shared().send(
        request(call),
        [owner, kept, onReply = std::move(onReply), onFailure](HttpReply&& httpReply) {
            Reply reply;
            if (auto error = readEnvelope(*kept, httpReply, reply)) {
                failed(*kept, httpReply, *error, onFailure);
                return;
            }
            onReply(reply);
        },
        [owner, kept, onFailure](const HttpReply& httpReply, const HttpError& error) {
            failed(*kept, httpReply, error, onFailure);
        });
    // The other non-multipart variants log their URL after sending; `Multipart` logs neither line.
    if (!isHandBuilt(call.variant) && call.variant != Variant::Multipart && ZAVApiLog::isOn())
        log(call, fmt::format("{}request url get {}", call.logPrefix, call.url));
}

int32_t ZAVApiFrame::code(CodeMode mode, int64_t status)
{
    // In normalised mode, 0 becomes 1, `kStatusOk` is kept, and any other status becomes negative:
    // both 204 and -204 give -204. The int64 minimum is left alone because `llabs` cannot
    // represent its magnitude.
    if (mode == CodeMode::Normalised) {
        if (status == 0)
            return 1;
        if (status != kStatusOk)
            status = status == std::numeric_limits<int64_t>::min() ? status : -std::llabs(status);
    }
    // Values outside int32 are clamped: -5000000000 becomes INT32_MIN.
    return static_cast<int32_t>(std::clamp<int64_t>(status, std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max()));
}

std::optional<std::string> ZAVApiFrame::statusText(int64_t status)
{
    // Matching on the absolute value lets -206 and 206 find the same row.
    auto absolute = status == std::numeric_limits<int64_t>::min() ? status : std::llabs(status);
    for (const auto& row : kStatusTable) {
        if (row.status == absolute)
            return row.text;
    }
    return std::nullopt;
}

bool ZAVApiFrame::checkStatusTable(const nlohmann::json& status, bool checkLoginStatus, const StatusBlock& block)
{
    auto value = statusValue(status);
    // An unparseable or unlisted status returns false without calling the block or logging out.
    if (!value)
        return false;
    auto text = statusText(*value);
    if (!text)
        return false;
    if (block)
        block(code(CodeMode::Normalised, *value), text);
    // The log-out runs after the block has been answered.
    if (std::llabs(*value) == kStatusSessionInvalid && checkLoginStatus)
        ZAVForcedLogout::perform(kForcedLogoutAlert);
    return true;
}

ZAVApiFrame::SessionFields ZAVApiFrame::sessionFields()
{
    auto user = ZAVContext::sharedContext()->user();
    // With no logged-in user, every field is default-constructed; a user's missing parts become
    // empty strings.
    if (!user)
        return {};
    return { user->phone().value_or(""), user->event_session().value_or(""), user->prd_inst_id().value_or(""),
        user->isPrepay() };
}

std::optional<std::string> ZAVApiFrame::resultText(const Reply& reply)
{
    // A missing "result" gives none, a JSON null gives "<null>", text gives itself, and any other
    // value gives its JSON text.
    const auto* result = JsonValue::member(reply.object, "result");
    if (!result)
        return std::nullopt;
    if (result->is_null())
        return kNullResultText;
    if (auto text = JsonValue::textOf(*result))
        return text;
    return JsonText::write(*result);
}

void ZAVApiFrame::log(const Call& call, const std::string& message)
{
    ZAVApiLog::debug(call.operation, message);
}

std::string ZAVApiFrame::masked(const nlohmann::json& value)
{
    return JsonText::write(ZAVApiLog::masked(value));
}

std::optional<std::string> ZAVApiFrame::jsonText(const nlohmann::json& object)
{
    return JsonText::write(object, 2);
}

void ZAVApiFrame::logReply(const Call& call, const Reply& reply, const std::vector<ReplyLine>& lines)
{
    if (!ZAVApiLog::isOn())
        return;
    for (const auto& line : lines)
        log(call, line.prefix + (line.bodyText ? ZAVApiLog::maskedBody(reply.bodyText) : masked(reply.object)));
}

void ZAVApiFrame::logAnsweredReply(const Call& call, const Reply& reply)
{
    if (!ZAVApiLog::isOn())
        return;
    // `loggedUrl`, when set, replaces the real URL in the log.
    log(call, fmt::format("url:({}), response:({})", call.loggedUrl.value_or(call.url), ZAVApiLog::maskedBody(reply.bodyText)));
}

}
