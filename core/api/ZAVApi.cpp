/*
 * Implements each `ZAVApi` operation by forwarding its arguments to the static function of the
 * same name in the matching domain request class, adding a `shared_ptr<ZAVApi>` to this client
 * obtained with `sharedAs<ZAVApi>()`. The client keeps no state of its own, so the forwarders can
 * be called in any order. The helpers at the end delegate to `ZAVApiFrame`, except
 * `dictionaryWithJsonString`, which parses here after a nesting-depth check.
 */
#include "core/api/ZAVApi.h"

#include "core/api/AccountRequests.h"
#include "core/api/BankRequests.h"
#include "core/api/ProfileRequests.h"
#include "core/api/RedPacketRequests.h"
#include "core/api/ZAVApiFrame.h"
#include "core/api/ZAVApiLog.h"
#include "platform/foundation/JsonText.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

using kovaline::AccountRequests;
using kovaline::BankRequests;
using kovaline::ProfileRequests;
using kovaline::RedPacketRequests;
using kovaline::ZAVApiFrame;

// ---- Device, registration and login

void ZAVApi::get_phone_numberWithHanlder(ZAVLoginHandler handler)
{
    // The handler defaults to nullptr in the declaration and is forwarded unchanged; how an empty
    // handler is treated rests with `AccountRequests`.
    AccountRequests::get_phone_numberWithHanlder(sharedAs<ZAVApi>(), std::move(handler));
}

void ZAVApi::varify_phone_valid(const std::string& phone, ZAVApiHandler<nlohmann::json> handler)
{
    AccountRequests::varify_phone_valid(sharedAs<ZAVApi>(), phone, std::move(handler));
}

// The fourth parameter, named `paypassword` in the declaration, is accepted for the signature but
// never forwarded.
void ZAVApi::regist(const std::string& phone, const std::string& verificationcode, const std::string& loginpassword,
    const std::string&, const std::optional<std::string>& nickName, bool autotrans, ZAVLoginHandler handler)
{
    // Every forwarder moves its by-value handler along, so this object keeps no copy after the
    // call.
    AccountRequests::regist(sharedAs<ZAVApi>(), phone, verificationcode, loginpassword, nickName, autotrans, std::move(handler));
}

void ZAVApi::login(const std::string& phone, const std::optional<std::string>& password, bool isVCodeMode, bool isLogout,
    const std::string& sessionId, ZAVLoginHandler handler)
{
    AccountRequests::login(sharedAs<ZAVApi>(), phone, password, isVCodeMode, isLogout, sessionId, std::move(handler));
}

void ZAVApi::gesture_login(const std::optional<std::string>& pattern, ZAVLoginHandler handler)
{
    AccountRequests::gesture_login(sharedAs<ZAVApi>(), pattern, std::move(handler));
}

// `gestureLogin` and `gesture_login` forward to two distinct `AccountRequests` functions, so their
// requests may differ even though the arguments match.
void ZAVApi::gestureLogin(const std::optional<std::string>& pattern, ZAVLoginHandler handler)
{
    AccountRequests::gestureLogin(sharedAs<ZAVApi>(), pattern, std::move(handler));
}

// ---- Passwords, SMS codes, phone checks and profile

void ZAVApi::changepassword(const std::string& phone, const std::string& verificationcode, const std::string& password,
    int32_t type, ZAVPlainHandler handler)
{
    ProfileRequests::changepassword(sharedAs<ZAVApi>(), phone, verificationcode, password, type, std::move(handler));
}

void ZAVApi::getmessagecode(const std::string& phone, int32_t type, const std::optional<std::string>& msgCode,
    ZAVTextHandler handler)
{
    ProfileRequests::getmessagecode(sharedAs<ZAVApi>(), phone, type, msgCode, std::move(handler));
}

void ZAVApi::getrandompsw(const std::string& phone, ZAVApiHandler<nlohmann::json> handler)
{
    ProfileRequests::getrandompsw(sharedAs<ZAVApi>(), phone, std::move(handler));
}

void ZAVApi::varify_phone_query(const std::string& phone, ZAVApiHandler<std::shared_ptr<ZAVCheckPhoneResult>> handler)
{
    ProfileRequests::varify_phone_query(sharedAs<ZAVApi>(), phone, std::move(handler));
}

void ZAVApi::modify_user_info(const std::string& nickname, ZAVTextHandler handler)
{
    ProfileRequests::modify_user_info(sharedAs<ZAVApi>(), nickname, std::move(handler));
}

void ZAVApi::uploading_head_portrait(const std::string& jpegData, ZAVApiHandler<nlohmann::json> handler)
{
    ProfileRequests::uploading_head_portrait(sharedAs<ZAVApi>(), jpegData, std::move(handler));
}

void ZAVApi::autotrans(bool on, ZAVTextHandler handler)
{
    ProfileRequests::autotrans(sharedAs<ZAVApi>(), on, std::move(handler));
}

void ZAVApi::gesture_password(const std::optional<std::string>& oldGesturePwd,
    const std::optional<std::string>& newGesturePwd, int32_t action, ZAVTextHandler handler)
{
    ProfileRequests::gesture_password(sharedAs<ZAVApi>(), oldGesturePwd, newGesturePwd, action, std::move(handler));
}

// ---- Data bank, usable data and giving

void ZAVApi::get_flowbank(ZAVApiHandler<std::shared_ptr<ZAVFlowBank>> handler)
{
    BankRequests::get_flowbank(sharedAs<ZAVApi>(), std::move(handler));
}

void ZAVApi::get_flowaccount(ZAVApiHandler<std::shared_ptr<ZAVFlows>> handler)
{
    BankRequests::get_flowaccount(sharedAs<ZAVApi>(), std::move(handler));
}

void ZAVApi::flowtobank(ZAVListHandler<ZAVLastMonth> handler)
{
    BankRequests::flowtobank(sharedAs<ZAVApi>(), std::move(handler));
}

// `megabytes` is passed through as given; any scaling happens inside `BankRequests`.
void ZAVApi::flow_extraction(int64_t megabytes, const std::shared_ptr<ZAVFlowType>& type, const std::string& trade_pwd,
    ZAVPlainHandler handler)
{
    BankRequests::flow_extraction(sharedAs<ZAVApi>(), megabytes, type, trade_pwd, std::move(handler));
}

void ZAVApi::flow_give(const std::string& phone, const std::string& pwd, int64_t flow_number,
    const std::string& flow_type, const std::optional<std::string>& message, bool isNewBee, ZAVPlainHandler handler)
{
    BankRequests::flow_give(sharedAs<ZAVApi>(), phone, pwd, flow_number, flow_type, message, isNewBee, std::move(handler));
}

void ZAVApi::get_flow_records(int32_t page_number, int32_t page_count, bool isRecieve,
    ZAVListHandler<ZAVFlowRecord> handler)
{
    BankRequests::get_flow_records(sharedAs<ZAVApi>(), page_number, page_count, isRecieve, std::move(handler));
}

// All three parameters are unnamed, so the handler is simply destroyed when the call returns.
void ZAVApi::give_flow_list(int32_t, int32_t, ZAVPlainHandler)
{
}

// ---- Red packets and friends

void ZAVApi::make_redpaper(const std::string& trans_token, const std::string& lucky_number,
    const std::string& lucky_balance, const std::string& flow_type, const std::optional<std::string>& message,
    int32_t lucky_type, ZAVTextHandler handler)
{
    RedPacketRequests::make_redpaper(sharedAs<ZAVApi>(), trans_token, lucky_number, lucky_balance, flow_type, message, lucky_type,
        std::move(handler));
}

void ZAVApi::get_red_packet(ZAVApiHandler<std::shared_ptr<ZAVGetRedPaper>> handler)
{
    RedPacketRequests::get_red_packet(sharedAs<ZAVApi>(), std::move(handler));
}

void ZAVApi::get_redpaper_detials(const std::shared_ptr<ZAVRedPaper>& redPaper,
    ZAVApiHandler<std::shared_ptr<ZAVRedPaper>> handler)
{
    RedPacketRequests::get_redpaper_detials(sharedAs<ZAVApi>(), redPaper, std::move(handler));
}

void ZAVApi::get_user_list(std::vector<std::shared_ptr<AddBookWrap>> contacts, ZAVListHandler<ZAVUser> handler)
{
    // `contacts` arrives by value and is moved on, leaving this function's copy empty.
    RedPacketRequests::get_user_list(sharedAs<ZAVApi>(), std::move(contacts), std::move(handler));
}

void ZAVApi::get_redpaper_records(bool isSend, int32_t page_num, int32_t page_count, ZAVListHandler<ZAVRedPaper> handler)
{
    RedPacketRequests::get_redpaper_records(sharedAs<ZAVApi>(), isSend, page_num, page_count, std::move(handler));
}

void ZAVApi::send_redpaper(const std::string& lucky_serial, const std::vector<std::shared_ptr<ZAVUser>>& list,
    ZAVPlainHandler handler)
{
    RedPacketRequests::send_redpaper(sharedAs<ZAVApi>(), lucky_serial, list, std::move(handler));
}

// The third parameter is the grab password named `pwd` in the declaration; it is dropped here and
// not passed to `RedPacketRequests`.
void ZAVApi::rush_red_paper(const std::string& lucky_serial, bool isAccountOrUser, const std::string&,
    ZAVApiHandler<std::shared_ptr<ZAVRushResult>> handler)
{
    RedPacketRequests::rush_red_paper(sharedAs<ZAVApi>(), lucky_serial, isAccountOrUser, std::move(handler));
}

void ZAVApi::acknowledge(const std::string& lucky_serial, const std::string& content,
    ZAVApiHandler<nlohmann::json> handler)
{
    RedPacketRequests::acknowledge(sharedAs<ZAVApi>(), lucky_serial, content, std::move(handler));
}

// ---- Shared by the operations

bool ZAVApi::checkGlobelError(const nlohmann::json& status, const std::optional<std::string>&, bool checkLoginStatus,
    const StatusBlock& block)
{
    // The message parameter is unnamed and unused; the block receives the table's text instead.
    // For example, status "206" parses to 206, is listed, and yields block(-206, text) and returns
    // true. A status of 200, which is not in the table, returns false without calling the block.
    return ZAVApiFrame::checkStatusTable(status, checkLoginStatus, block);
}

std::string ZAVApi::getCurrentTimeStamp() const
{
    // Delegates to the frame so these stamps match the "time" field that `signedFields` adds.
    return ZAVApiFrame::timeStamp();
}

std::optional<std::string> ZAVApi::DataTOjsonString(const nlohmann::json& object) const
{
    // The result is indented by two spaces, unlike the compact text used in log lines.
    return ZAVApiFrame::jsonText(object);
}

std::optional<nlohmann::json> ZAVApi::dictionaryWithJsonString(const std::optional<std::string>& text) const
{
    // An absent text returns none without logging, unlike the two failure paths below.
    if (!text)
        return std::nullopt;
    // Text nested deeper than `JsonText::kMaxDepth` is rejected before parsing, and the log line
    // names that bound.
    if (!kovaline::JsonText::withinDepth(*text)) {
        kovaline::ZAVApiLog::debug("dictionaryWithJsonString",
            fmt::format("json解析失败：nested deeper than {} levels", kovaline::JsonText::kMaxDepth));
        return std::nullopt;
    }
    // Any parse failure, including empty text or trailing characters, is caught and turned into
    // none. Valid JSON that is not an object, such as "3", is still returned.
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& error) {
        kovaline::ZAVApiLog::debug("dictionaryWithJsonString", fmt::format("json解析失败：{}", error.what()));
        return std::nullopt;
    }
}

