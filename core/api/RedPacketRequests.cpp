/*
 * Builds the red-packet requests from the session fields and hands them to the shared request
 * frame, which sends each and parses its reply. The address-book lookup differs: its request is
 * built on the calling thread, then completed with the contact list, sent and parsed on a
 * background queue. Helpers turn contacts and recipients into the JSON texts the service reads,
 * and drop repeated phones from the lookup's reply. Amounts pass through the bank requests'
 * kilobyte scaling, and the transfer token passes through the digest.
 */
#include "core/api/RedPacketRequests.h"

#include "core/api/BankRequests.h"
#include "core/api/NSString+ThreeDES.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiFrame.h"
#include "core/api/ZAVApiLog.h"
#include "core/model/AddBookWrap.h"
#include "core/model/JsonValue.h"
#include "core/model/ZAVGetRedPaper.h"
#include "core/model/ZAVRedPaper.h"
#include "core/model/ZAVRedPaperDetial.h"
#include "core/model/ZAVRushResult.h"
#include "core/model/ZAVUser.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/JsonText.h"

#include <fmt/format.h>

#include <string>
#include <unordered_set>

namespace kovaline {
namespace {

using Frame = ZAVApiFrame;
using CodeMode = Frame::CodeMode;

// Given to the address-book lookup as its bad-status text.
constexpr const char* kNoFriendsText = "提示：没有好友数据";
// What a grab sends as its "lucky_pwd", whatever password the caller passed.
constexpr const char* kSentGrabPassword = "1";

// Each user once, the first of a phone number winning; users without a number equal no one (as
// `ZAVUser::isEqual` has it). One pass with a set of the numbers kept, as a list may be long.
std::vector<std::shared_ptr<ZAVUser>> distinctUsers(const nlohmann::json& result)
{
    std::vector<std::shared_ptr<ZAVUser>> users;
    std::unordered_set<std::string> keptPhones;
    // With records A(111), B without a number, C(111) and D without a number, the result is A, B,
    // D, and C goes to the duplicate log.
    for (auto& user : JsonValue::records<ZAVUser>(result)) {
        const auto& phone = user->phonenumber();
        // insert reports false for a number already kept, which sends that user to the log below
        // instead of the result.
        if (!phone || keptPhones.insert(*phone).second) {
            users.push_back(std::move(user));
            continue;
        }
        // Logged at debug level with its name and number, then left out.
        ZAVApiLog::debug("get_user_list",
            fmt::format("get_user_list duplicate user:{}({})", user->name().value_or(""), user->phonenumber().value_or("")));
    }
    return users;
}

// The contacts as the service reads them: a pretty-printed JSON array of their dictionaries; none
// when there are none.
std::optional<std::string> userList(const std::vector<std::shared_ptr<AddBookWrap>>& contacts)
{
    // No contacts give no text, which get_user_list sends as "[]".
    if (contacts.empty())
        return std::nullopt;
    auto array = nlohmann::json::array();
    for (const auto& contact : contacts)
        array.push_back(contact->toDictionary());
    return Frame::jsonText(array);
}

// The recipients of a packet as the service reads them: ["phone&1","phone&0"], 1 for a
// registered user. Each element is written as a JSON text so that no phone can break the list.
std::string recipientList(const std::vector<std::shared_ptr<ZAVUser>>& users)
{
    std::string list = "[";
    for (const auto& user : users) {
        // A comma goes before every element after the first; the size check works because the text
        // starts as the single "[".
        if (list.size() > 1)
            list += ",";
        // The replace handler swaps bytes that are not valid UTF-8 instead of throwing. Users 111
        // registered and 222 not give ["111&1","222&0"]; a missing phone leaves only "&1" or "&0".
        list += nlohmann::json(user->phonenumber().value_or("") + "&" + (user->isRegist() ? "1" : "0"))
                    .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return list + "]";
}

}

void RedPacketRequests::make_redpaper(const std::shared_ptr<ZAVApi>& api, const std::string& trans_token,
    const std::string& lucky_number, const std::string& lucky_balance, const std::string& flow_type,
    const std::optional<std::string>& message, int32_t lucky_type, ZAVTextHandler handler)
{
    auto user = Frame::sessionFields();
    // The transfer token goes out as its digest. lucky_balance arrives as megabyte text, is parsed
    // and then scaled, so "10" goes out as "10240".
    auto request = Frame::call("make_redpaper", "make_redpaper",
        { { "phone", user.phone }, { "event_session", user.session }, { "object_id", user.prdInstId },
            { "trans_token", ThreeDES::encrypt(trans_token) }, { "lucky_number", lucky_number },
            { "lucky_balance", BankRequests::kilobytesText(JsonValue::longLongOfText(lucky_balance)) },
            { "flow_type", flow_type }, { "message", message.value_or("") },
            { "lucky_type", std::to_string(lucky_type) } });
    Frame::exchange<std::optional<std::string>>(api, request, CodeMode::Normalised, true, { { "returnContent: " } },
        &Frame::resultText, std::move(handler));
}

void RedPacketRequests::get_red_packet(const std::shared_ptr<ZAVApi>& api,
    ZAVApiHandler<std::shared_ptr<ZAVGetRedPaper>> handler)
{
    auto user = Frame::sessionFields();
    auto request = Frame::call("get_red_packet", "get_red_packet",
        { { "phone", user.phone }, { "event_session", user.session }, { "object_id", user.prdInstId } });
    request.variant = Frame::Variant::ManagerJsonTypes;
    Frame::exchange<std::shared_ptr<ZAVGetRedPaper>>(api, request, CodeMode::Normalised, false,
        { { "responseObject: " }, { "returnContent: " } },
        [](const Frame::Reply& reply) { return ZAVGetRedPaper::fromJSON(reply.result()); }, std::move(handler));
}

void RedPacketRequests::get_redpaper_detials(const std::shared_ptr<ZAVApi>& api,
    const std::shared_ptr<ZAVRedPaper>& redPaper, ZAVApiHandler<std::shared_ptr<ZAVRedPaper>> handler)
{
    auto user = Frame::sessionFields();
    // A null packet is sent with an empty serial.
    auto request = Frame::call("get_redpaper_detials", "get_redpaper_detials",
        { { "event_session", user.session }, { "object_type", "1" }, { "object_id", user.prdInstId },
            { "msisdn", user.phone }, { "lucky_serial", redPaper ? redPaper->lid().value_or("") : "" } });
    request.logPrefix = "get_redpaper_detials::";
    Frame::exchange<std::shared_ptr<ZAVRedPaper>>(api, request, CodeMode::Normalised, true,
        { { request.logPrefix + "responseObject: " }, { request.logPrefix + "returnContent: " } },
        [redPaper](const Frame::Reply& reply) {
            // The parsed details are stored on the caller's packet, so the handler gets that same
            // object, changed in place; with a null packet the details are dropped and null is
            // passed on.
            if (redPaper)
                redPaper->setRedPaperDetialsList(JsonValue::records<ZAVRedPaperDetial>(reply.result()));
            return redPaper;
        },
        std::move(handler));
}

// A large address book makes a long list and a long reply. The call is signed on the calling (main)
// thread with the session of that moment; the list is written, sent, and its reply read into users
// on background queues, so that neither holds the main thread for long.
void RedPacketRequests::get_user_list(const std::shared_ptr<ZAVApi>& api,
    std::vector<std::shared_ptr<AddBookWrap>> contacts, ZAVListHandler<ZAVUser> handler)
{
    // The session fields are read here, on the calling thread, before the block is queued.
    auto user = Frame::sessionFields();
    auto request = Frame::call("get_user_list", "get_user_list",
        { { "phone", user.phone }, { "event_session", user.session }, { "object_id", user.prdInstId } });
    request.variant = Frame::Variant::HandBuiltTextReply;
    request.logsErrorDetail = false;
    request.badStatusText = kNoFriendsText;
    // The contacts, request and handler move into the background block, which holds its own
    // reference to the client.
    DispatchQueue::global().async([api, contacts = std::move(contacts), request = std::move(request),
                                      handler = std::move(handler)]() mutable {
        // Added here, off the calling thread, since writing a long list is the slow part; with no
        // contacts the field reads "[]".
        request.fields.emplace_back("list", userList(contacts).value_or("[]"));
        Frame::exchangeAway<std::optional<std::vector<std::shared_ptr<ZAVUser>>>>(api, request, CodeMode::Normalised,
            true, { { "RESP: ", true }, { "returnContent: " } },
            [](const Frame::Reply& reply) { return distinctUsers(reply.result()); }, std::move(handler));
        // What the main thread owns is released there.
        DispatchQueue::main().async([api = std::move(api)] {});
    });
}

void RedPacketRequests::get_redpaper_records(const std::shared_ptr<ZAVApi>& api, bool isSend, int32_t page_num,
    int32_t page_count, ZAVListHandler<ZAVRedPaper> handler)
{
    auto user = Frame::sessionFields();
    // oper_type is "0" when isSend is true, else "1".
    auto request = Frame::call("get_redpaper_records", "get_redpaper_records",
        { { "event_session", user.session }, { "object_type", "1" }, { "object_id", user.prdInstId },
            { "msisdn", user.phone }, { "oper_type", isSend ? "0" : "1" }, { "page_number", std::to_string(page_num) },
            { "page_count", std::to_string(page_count) } });
    Frame::exchange<std::optional<std::vector<std::shared_ptr<ZAVRedPaper>>>>(api, request, CodeMode::Normalised, true,
        { { "responseObject: " }, { "returnContent: " } },
        [](const Frame::Reply& reply) { return JsonValue::records<ZAVRedPaper>(reply.result()); }, std::move(handler));
}

void RedPacketRequests::send_redpaper(const std::shared_ptr<ZAVApi>& api, const std::string& lucky_serial,
    const std::vector<std::shared_ptr<ZAVUser>>& list, ZAVPlainHandler handler)
{
    auto user = Frame::sessionFields();
    auto request = Frame::call("send_redpaper", "send_redpaper",
        { { "phone", user.phone }, { "event_session", user.session }, { "object_id", user.prdInstId },
            { "lucky_serial", lucky_serial } },
        { { "list", recipientList(list) } });
    request.variant = Frame::Variant::HandBuiltTextReply;
    request.logsErrorDetail = false;
    // Nothing of the reply is parsed, so the handler learns only the outcome.
    Frame::exchange<std::nullptr_t>(api, request, CodeMode::Raw, true, { { "RESP: ", true }, { "responseObject: " } },
        [](const Frame::Reply&) { return nullptr; }, std::move(handler));
}

void RedPacketRequests::rush_red_paper(const std::shared_ptr<ZAVApi>& api, const std::string& lucky_serial,
    bool isAccountOrUser, ZAVApiHandler<std::shared_ptr<ZAVRushResult>> handler)
{
    auto user = Frame::sessionFields();
    // object_type is "0" when isAccountOrUser is true, else "1".
    auto request = Frame::call("rush_red_paper", "rush_red_paper",
        { { "event_session", user.session }, { "object_type", isAccountOrUser ? "0" : "1" },
            { "object_id", user.prdInstId }, { "msisdn", user.phone }, { "lucky_pwd", kSentGrabPassword },
            { "lucky_serial", lucky_serial } });
    Frame::exchange<std::shared_ptr<ZAVRushResult>>(api, request, CodeMode::Normalised, true, { { "returnContent: " } },
        [](const Frame::Reply& reply) { return ZAVRushResult::fromJSON(reply.result()); }, std::move(handler));
}

void RedPacketRequests::acknowledge(const std::shared_ptr<ZAVApi>& api, const std::string& lucky_serial,
    const std::string& content, ZAVApiHandler<nlohmann::json> handler)
{
    auto user = Frame::sessionFields();
    auto request = Frame::call("acknowledge", "acknowledge",
        { { "phone", user.phone }, { "event_session", user.session }, { "lucky_serial", lucky_serial },
            { "object_id", user.prdInstId }, { "content", content } });
    // The fields are masked for the log, and the line is written before the exchange starts.
    Frame::log(request, fmt::format("acknowledge post:({})", JsonText::write(ZAVApiLog::masked(request.fields))));
    Frame::exchange<nlohmann::json>(api, request, CodeMode::Normalised, true, { { "returnContent: " } },
        [](const Frame::Reply& reply) { return reply.result(); }, std::move(handler));
}

}
