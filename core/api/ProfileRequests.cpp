/*
 * Builds the password, code, phone-check and profile requests and hands each to the shared request
 * frame with its code mode, log prefixes and reply parser. Most calls read the logged-in user's
 * session fields. changepassword uses placeholders when nobody is logged in, and getrandompsw and
 * varify_phone_query send only a phone. Only the avatar upload is assembled by hand, as a
 * multipart call whose session rides in the address and is masked in the logged copy. Passwords,
 * codes and gestures leave as their digests.
 */
#include "core/api/ProfileRequests.h"

#include "core/api/ApiSession.h"
#include "core/api/NSString+ThreeDES.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiFrame.h"
#include "core/api/ZAVApiLog.h"
#include "core/api/ZAVApiUtil.h"
#include "core/model/ZAVCheckPhoneResult.h"
#include "platform/foundation/NSDate.h"
#include "shared_utils/foundation/SUDateUtils.h"

#include <fmt/format.h>

#include <random>

namespace kovaline {
namespace {

using Frame = ZAVApiFrame;
using CodeMode = Frame::CodeMode;

// Declared for the uploaded part; the bytes themselves are sent as given.
constexpr const char* kAvatarContentType = "image/jpg";
constexpr const char* kAvatarNameFormat = "yyyyMMddHHmmssSSS";
// The password type of the trade password, sent with the status "1".
constexpr int32_t kTradePasswordType = 2;

}

void ProfileRequests::changepassword(const std::shared_ptr<ZAVApi>& api, const std::string& phone,
    const std::string& verificationcode, const std::string& password, int32_t type, ZAVPlainHandler handler)
{
    // Checked on its own, so a password reset before login sends placeholders in both the session
    // and the instance field.
    auto loggedIn = ApiSession::current()->user() != nullptr;
    auto user = Frame::sessionFields();
    // status marks only the trade password, while loginflag carries the type itself: type 2 sends
    // "1" and "2", and type 1 sends "0" and "1".
    auto request = Frame::call("changepassword", "changepassword",
        { { "phone", phone }, { "verificationcode", ThreeDES::encrypt(verificationcode) },
            { "password", ThreeDES::encrypt(password) }, { "status", type == kTradePasswordType ? "1" : "0" },
            { "event_session", loggedIn ? user.session : Frame::kPlaceholder },
            { "object_id", loggedIn ? user.prdInstId : Frame::kPlaceholder }, { "loginflag", std::to_string(type) } });
    Frame::exchange<std::nullptr_t>(api, request, CodeMode::Raw, true, { { "returnContent: " } },
        [](const Frame::Reply&) { return nullptr; }, std::move(handler));
}

void ProfileRequests::getmessagecode(const std::shared_ptr<ZAVApi>& api, const std::string& phone, int32_t type,
    const std::optional<std::string>& msgCode, ZAVTextHandler handler)
{
    // Without a code the placeholder fills "yan", so the field is always present.
    auto request = Frame::call("getmessagecode", "getmessagecode",
        { { "phone", phone }, { "type", std::to_string(type) }, { "yan", msgCode.value_or(Frame::kPlaceholder) } });
    Frame::exchange<std::optional<std::string>>(api, request, CodeMode::Raw, true,
        { { "getmessagecode returnContent: " } }, &Frame::resultText, std::move(handler));
}

void ProfileRequests::getrandompsw(const std::shared_ptr<ZAVApi>& api, const std::string& phone,
    ZAVApiHandler<nlohmann::json> handler)
{
    auto request = Frame::call("getrandompsw", "getrandompsw", { { "phone", phone } });
    // Carries only the phone, with no session fields.
    Frame::exchange<nlohmann::json>(api, request, CodeMode::Normalised, false, { { "returnContent: " } },
        [](const Frame::Reply& reply) { return reply.result(); }, std::move(handler));
}

void ProfileRequests::varify_phone_query(const std::shared_ptr<ZAVApi>& api, const std::string& phone,
    ZAVApiHandler<std::shared_ptr<ZAVCheckPhoneResult>> handler)
{
    auto request = Frame::call("varify_phone_query", "varify_phone_query", { { "phone", phone } });
    Frame::exchange<std::shared_ptr<ZAVCheckPhoneResult>>(api, request, CodeMode::Normalised, false,
        { { "returnContent: " } },
        [](const Frame::Reply& reply) { return ZAVCheckPhoneResult::fromJSON(reply.result()); }, std::move(handler));
}

void ProfileRequests::modify_user_info(const std::shared_ptr<ZAVApi>& api, const std::string& nickname,
    ZAVTextHandler handler)
{
    auto user = Frame::sessionFields();
    auto request = Frame::call("modify_user_info", "modify_user_info",
        { { "phone", user.phone }, { "nickname", nickname }, { "session_id", user.session },
            { "object_id", user.prdInstId } });
    // Names its session "session_id", not "event_session" as the other profile calls do.
    request.variant = Frame::Variant::HandBuilt;
    Frame::exchange<std::optional<std::string>>(api, request, CodeMode::Normalised, true, { { "returnContent: " } },
        &Frame::resultText, std::move(handler));
}

void ProfileRequests::uploading_head_portrait(const std::shared_ptr<ZAVApi>& api, const std::string& jpegData,
    ZAVApiHandler<nlohmann::json> handler)
{
    auto user = Frame::sessionFields();
    // The part's name and file name: the local time to the millisecond and a random number.
    static thread_local std::mt19937 random { std::random_device {}() };
    // thread_local gives each thread its own generator, seeded once, so concurrent uploads share
    // no generator state. A name is the 17 time digits, the generator's next 32-bit value in
    // decimal, then ".jpg".
    auto fileName = SUDateUtils::getDateString(NSDate::date(), kAvatarNameFormat) + std::to_string(random()) + ".jpg";
    Frame::Call request;
    request.operation = "uploading_head_portrait";
    // The session travels in the address rather than in fields; the same builder called with the
    // mask gives the logged address, which holds the mask in the session's place.
    auto address = [&](const std::string& session) {
        return ZAVApiUtil::genFullUrl("uploading_head_portrait",
            std::vector<std::optional<std::string>> { user.phone, session, user.prdInstId });
    };
    request.url = address(user.session);
    request.loggedUrl = address(ZAVApiLog::kMask);
    request.variant = Frame::Variant::Multipart;
    // The single part uses the generated name both as its field name and as its file name.
    request.files = { { fileName, fileName, kAvatarContentType, jpegData } };
    request.logsErrorDetail = false;
    Frame::exchange<nlohmann::json>(api, request, CodeMode::Normalised, true, { { "uploading_head_portrait:" } },
        [](const Frame::Reply& reply) {
            // A text reply is taken as a path and expanded into a full address; any other reply
            // reaches the handler as it came.
            if (reply.result().is_string())
                return nlohmann::json(ZAVApiUtil::genFullUrl(reply.result().get<std::string>()));
            return reply.result();
        },
        std::move(handler));
}

void ProfileRequests::autotrans(const std::shared_ptr<ZAVApi>& api, bool on, ZAVTextHandler handler)
{
    auto user = Frame::sessionFields();
    // Inverted on the wire: turning it on sends "0", turning it off sends "1".
    auto request = Frame::call("autotrans", "autotrans",
        { { "event_session", user.session }, { "object_id", user.prdInstId }, { "phone", user.phone },
            { "autotrans", on ? "0" : "1" } });
    request.variant = Frame::Variant::ManagerJsonTypes;
    Frame::exchange<std::optional<std::string>>(api, request, CodeMode::Normalised, false, { { "returnContent: " } },
        &Frame::resultText, std::move(handler));
}

void ProfileRequests::gesture_password(const std::shared_ptr<ZAVApi>& api, const std::optional<std::string>& oldGesturePwd,
    const std::optional<std::string>& newGesturePwd, int32_t action, ZAVTextHandler handler)
{
    auto user = Frame::sessionFields();
    // The device goes by the session's device identifier. Both patterns always go through the
    // digest, a missing one as empty text, so neither field is left out.
    auto request = Frame::call("gesture_password", "gesture_password",
        { { "event_session", user.session }, { "imsi", ApiSession::current()->deviceId() }, { "msisdn", user.phone },
            { "gesture", ThreeDES::encrypt(oldGesturePwd.value_or("")) },
            { "new_gesture", ThreeDES::encrypt(newGesturePwd.value_or("")) }, { "type", std::to_string(action) } });
    request.variant = Frame::Variant::ManagerJsonTypes;
    // The prefix is formatted now, so the log shows the address this call was built with.
    Frame::exchange<std::optional<std::string>>(api, request, CodeMode::Normalised, true,
        { { fmt::format("url:({}), returnContent: ", request.url) } }, &Frame::resultText, std::move(handler));
}

}
