/*
 * Registers the red-packet endpoints and implements them over the ledger held by ServiceState.
 * make_redpaper spends the sender's balance into a packet split into shares, send_redpaper adds
 * recipient phones, and rush_red_paper gives each grabber the next unclaimed share in order. Every
 * handler first resolves the caller through ServiceCaller and returns its refusal when the phone
 * is unknown or the session is not that phone's. The list endpoints read the same packets and
 * grabs, acknowledge writes a thank-you onto the caller's own grab, and get_red_packet also
 * empties the caller's pending balance notices.
 */
#include "service/lib/RedPacketEndpoints.h"

#include "platform/foundation/Utf16.h"
#include "service/lib/BankEndpoints.h"
#include "service/lib/ServiceCaller.h"
#include "service/lib/ServiceState.h"
#include "service/lib/ServiceStatus.h"
#include "service/lib/ServiceValues.h"

#include <fmt/format.h>

namespace kovaline {
namespace {

// Kind written as the first member of the history entry that rushRedPaper records for the grabber.
constexpr int kPacketReceivedKind = 1;
// The oper_type value that asks getRedPaperRecords for packets the caller sent; any other value
// lists received packets.
constexpr const char* kSentPackets = "0";
// Values of the "state" member of getRedPaperRecords, picked by listedState.
constexpr int kStateTaken = 0;
constexpr int kStateOpen = 1;
constexpr int kStateExpired = 2;
// Names put into the length refusal, one for a packet message and one for a thank-you text.
constexpr const char* kMessageName = "红包留言";
constexpr const char* kThanksName = "感谢内容";

// The refusal of a text longer than the service keeps; none for one it keeps.
std::optional<ServiceReply> refusalOfLong(const std::string& text, const char* name)
{
    // Exactly kMaxTextLength units passes; a character outside the Basic Multilingual Plane counts
    // as two units.
    if (utf16Length(text) <= RedPacketEndpoints::kMaxTextLength)
        return std::nullopt;
    return ServiceReply::refusal(ServiceStatus::kFailed, fmt::format("{}不能超过{}个字", name, RedPacketEndpoints::kMaxTextLength));
}

// The packet's sender and the phones it was sent to; to anyone else the packet does not exist.
bool takesPart(const RedPacket& packet, const std::string& phone)
{
    return packet.sender == phone || packet.isSentTo(phone);
}

ServiceReply noPacket()
{
    // Also used for a packet with no shares left and for one the caller takes no part in, so a
    // caller cannot tell these cases from a missing packet.
    return ServiceReply::refusal(ServiceStatus::kNothingToGrab, "无可抢红包");
}

// The members that the check and the packet lists share.
nlohmann::json packetElement(ServiceState& state, const RedPacket& packet)
{
    // A sender with no subscriber record gives an empty name and picture instead of a failure.
    const auto* sender = state.subscriber(packet.sender);
    return { { "Id", packet.id }, { "name", sender ? sender->nickname : "" },
        { "picUrl", sender ? sender->headImage : "" }, { "totalFlow", packet.totalKb }, { "message", packet.message },
        { "totalNum", packet.shares.size() }, { "recieveNum", packet.grabs.size() }, { "time", packet.time } };
}

ServiceReply makeRedPaper(ServiceState& state, const ServiceRequest& request)
{
    auto caller = ServiceCaller::of(state, request.field("phone"), request.field("event_session"));
    if (!caller.subscriber)
        return caller.refusal;
    const auto& phone = caller.subscriber->phone;
    // The trade password is checked before any amount is parsed, so a wrong password is reported
    // even when the amounts are also bad.
    if (!BankEndpoints::tradePasswordMatches(*caller.subscriber, request.field("trans_token")))
        return ServiceReply::refusal(ServiceStatus::kWrongPassword, "密码错误");
    auto shares = ServiceValues::number(request.field("lucky_number"));
    auto kb = ServiceValues::number(request.field("lucky_balance"));
    auto type = Ledger::flowType(request.field("flow_type"));
    auto luckyType = ServiceValues::number(request.field("lucky_type"));
    // Any missing or unparsable field, or a share count outside 1..kMaxPacketShares, gives the
    // generic failure; a zero amount passes here so it can get its own status below.
    if (!shares || *shares < 1 || *shares > Ledger::kMaxPacketShares || !kb || *kb < 0 || !type || !luckyType)
        return ServiceReply::refusal(ServiceStatus::kFailed, "失败");
    if (*kb == 0)
        return ServiceReply::refusal(ServiceStatus::kZeroAmount, "转赠金额为0");
    // Each share needs at least 1 KB: 5 shares need lucky_balance of at least 5, so 4 KB over 5
    // shares is refused.
    if (*kb < *shares)
        return ServiceReply::refusal(ServiceStatus::kFailed, "每份红包至少1KB");
    // The message limit is checked before spending, so a refused message costs the sender nothing.
    if (auto refusal = refusalOfLong(request.field("message"), kMessageName))
        return *refusal;
    auto* packet = state.ledger().spendOnPacket(phone, *type, *kb, static_cast<int>(*shares), request.field("message"),
        static_cast<int>(*luckyType));
    // A null packet from spendOnPacket is answered as too little balance.
    if (!packet)
        return ServiceReply::refusal(ServiceStatus::kInsufficientBalance, "帐本余额不足");
    // The result is the packet id, which send_redpaper, rush_red_paper and the other endpoints
    // take as lucky_serial.
    return { ServiceStatus::kDone, "红包已生成", packet->id };
}

// The list is a JSON array of "phone&registered" texts.
std::optional<std::vector<std::string>> recipients(const std::string& list)
{
    // Parsing with exceptions off turns invalid JSON into a discarded value, which is not an array
    // and so is refused.
    auto parsed = nlohmann::json::parse(list, nullptr, false);
    if (!parsed.is_array())
        return std::nullopt;
    std::vector<std::string> phones;
    for (const auto& element : parsed) {
        if (!element.is_string())
            return std::nullopt;
        const auto& text = element.get_ref<const std::string&>();
        // The phone is the text before the first '&': "123&1" yields "123". An element with no
        // '&', or one starting with '&', rejects the whole list.
        auto separator = text.find('&');
        if (separator == 0 || separator == std::string::npos)
            return std::nullopt;
        phones.push_back(text.substr(0, separator));
    }
    // An empty array yields an empty list, which sendRedPaper accepts without adding anyone.
    return phones;
}

ServiceReply sendRedPaper(ServiceState& state, const ServiceRequest& request)
{
    auto caller = ServiceCaller::of(state, request.field("phone"), request.field("event_session"));
    if (!caller.subscriber)
        return caller.refusal;
    auto* packet = state.ledger().packet(request.field("lucky_serial"));
    // Another user's packet gets the same refusal as a missing one.
    if (!packet || packet->sender != caller.subscriber->phone)
        return noPacket();
    if (packet->expired)
        return ServiceReply::refusal(ServiceStatus::kPacketExpired, "红包已失效");
    auto phones = recipients(request.field("list"));
    if (!phones)
        return ServiceReply::refusal(ServiceStatus::kWrongSendList, "发红包列表错误");
    // All phones are checked before any is added, so a list naming the sender leaves the
    // recipients unchanged.
    for (const auto& phone : *phones) {
        if (phone == packet->sender)
            return ServiceReply::refusal(ServiceStatus::kToOneself, "不能送红包或流量给自己");
    }
    for (const auto& phone : *phones) {
        // Phones are appended in list order; one that isSentTo already reports is not added again.
        if (!packet->isSentTo(phone))
            packet->recipients.push_back(phone);
    }
    // The status here is kOk, not the kDone the other handlers answer with.
    return { ServiceStatus::kOk, "发送成功", std::nullopt };
}

// Packets sent to the caller that it can still grab, and the data that reached it since the
// last check.
ServiceReply getRedPacket(ServiceState& state, const ServiceRequest& request)
{
    auto caller = ServiceCaller::of(state, request.field("phone"), request.field("event_session"));
    if (!caller.subscriber)
        return caller.refusal;
    const auto& phone = caller.subscriber->phone;
    auto lucky = nlohmann::json::array();
    for (const auto* packet : state.ledger().packets()) {
        // Only packets addressed to the caller that are not expired, still have shares, and have
        // no grab by the caller are offered.
        if (!packet->isSentTo(phone) || packet->expired || !packet->hasSharesLeft() || packet->grabOf(phone))
            continue;
        auto element = packetElement(state, *packet);
        // Both flags are always 0 here, since packets the caller already grabbed were skipped.
        element["rob_flag"] = 0;
        element["flow_change"] = 0;
        lucky.push_back(element);
    }
    auto balances = nlohmann::json::array();
    // std::exchange leaves the notices empty, so each notice is returned by one call only and the
    // next call gets an empty balance_list.
    for (const auto& notice : std::exchange(state.ledger().account(phone).notices, {})) {
        balances.push_back({ { "flow_change", notice.kb }, { "oth_phone", notice.fromPhone },
            { "channel_id", notice.channel }, { "chg_balance", notice.balanceAfter } });
    }
    return { ServiceStatus::kDone, "", nlohmann::json { { "lucky_list", lucky }, { "balance_list", balances } } };
}

ServiceReply rushRedPaper(ServiceState& state, const ServiceRequest& request)
{
    // This endpoint takes the caller's phone from msisdn, not from phone.
    auto caller = ServiceCaller::of(state, request.field("msisdn"), request.field("event_session"));
    if (!caller.subscriber)
        return caller.refusal;
    const auto& phone = caller.subscriber->phone;
    auto& ledger = state.ledger();
    auto* packet = ledger.packet(request.field("lucky_serial"));
    if (!packet || !takesPart(*packet, phone))
        return noPacket();
    if (packet->expired)
        return ServiceReply::refusal(ServiceStatus::kPacketExpired, "红包已失效");
    // takesPart admits the sender, so the sender needs its own refusal here.
    if (packet->sender == phone)
        return ServiceReply::refusal(ServiceStatus::kToOneself, "不能送红包或流量给自己");
    if (packet->grabOf(phone))
        return ServiceReply::refusal(ServiceStatus::kAlreadyGrabbed, "红包抢重复");
    // A packet with every share grabbed gets the same refusal as a missing one.
    if (!packet->hasSharesLeft())
        return noPacket();
    // The next share is the one at the count of grabs so far: with shares {3, 1, 6} and one grab
    // already made, this grabber gets 1 KB.
    auto kb = packet->shares[packet->grabs.size()];
    auto time = Ledger::now();
    packet->grabs.push_back({ phone, kb, time, false, "" });
    // The credit comes before the record, so the balance written by bankTotal already includes
    // this share.
    ledger.put(phone, packet->type, kb);
    const auto* sender = state.subscriber(packet->sender);
    ledger.record(phone, { kPacketReceivedKind, true, packet->type, kb, ledger.bankTotal(phone, packet->type),
                             packet->sender, sender ? sender->nickname : "", sender ? sender->headImage : "",
                             packet->message, time });
    // The total is raised on the grabber's account, not the sender's.
    ledger.account(phone).given += kb;
    return { ServiceStatus::kDone, "抢到红包",
        nlohmann::json { { "message", "抢到红包" }, { "response_id", packet->id + "-" + std::to_string(packet->grabs.size()) },
            { "response_time", time }, { "lucky_serial", packet->id }, { "lucky_amount", kb } } };
}

// The state a list shows: expired; open while the caller can still grab a share (the sender
// sees it open while shares are left); taken otherwise.
int listedState(const RedPacket& packet, bool sent, const PacketGrab* grab)
{
    // Expiry is checked first and wins over every other state.
    if (packet.expired)
        return kStateExpired;
    // A receiver who grabbed sees "taken" even while shares are left; in the sent list the
    // caller's own grab is ignored, so the packet stays open while any share is left.
    bool open = packet.hasSharesLeft() && (sent || !grab);
    return open ? kStateOpen : kStateTaken;
}

// Newest first: packets the caller sent, or packets sent to it or grabbed by it. A received
// packet is marked sent ("isSend") once the caller grabbed a share.
ServiceReply getRedPaperRecords(ServiceState& state, const ServiceRequest& request)
{
    auto caller = ServiceCaller::of(state, request.field("msisdn"), request.field("event_session"));
    if (!caller.subscriber)
        return caller.refusal;
    const auto& phone = caller.subscriber->phone;
    bool sent = request.field("oper_type") == kSentPackets;
    auto packets = state.ledger().packets();
    auto list = nlohmann::json::array();
    // Iterates from the end of packets(), so the list comes out in the reverse of the ledger's
    // order.
    for (auto packet = packets.rbegin(); packet != packets.rend(); ++packet) {
        const auto* grab = (*packet)->grabOf(phone);
        // In the sent list only the caller's own packets pass; in the received list a packet
        // passes if the caller grabbed from it or it is addressed to the caller.
        if (sent ? (*packet)->sender != phone : !grab && !(*packet)->isSentTo(phone))
            continue;
        auto element = packetElement(state, **packet);
        // In the sent list isSend is always set.
        element["isSend"] = ServiceValues::flagText(sent || grab != nullptr);
        element["state"] = listedState(**packet, sent, grab);
        // flow_change is what the caller grabbed from this packet, or 0 when it grabbed nothing.
        element["flow_change"] = grab ? grab->kb : 0;
        list.push_back(element);
    }
    // Paging comes after the whole list is built; an empty result from page gives the generic
    // failure.
    auto page = BankEndpoints::page(list, request);
    if (!page)
        return ServiceReply::refusal(ServiceStatus::kFailed, "失败");
    return { ServiceStatus::kDone, "查询成功", *page };
}

ServiceReply getRedPaperDetials(ServiceState& state, const ServiceRequest& request)
{
    auto caller = ServiceCaller::of(state, request.field("msisdn"), request.field("event_session"));
    if (!caller.subscriber)
        return caller.refusal;
    const auto* packet = state.ledger().packet(request.field("lucky_serial"));
    // Same rule as rushRedPaper: only the sender and the recipients may see the grabs.
    if (!packet || !takesPart(*packet, caller.subscriber->phone))
        return noPacket();
    auto grabs = nlohmann::json::array();
    for (const auto& grab : packet->grabs) {
        const auto* grabber = state.subscriber(grab.phone);
        // Every grab is listed with state "0"; is_think follows whether the grabber has sent
        // thanks.
        grabs.push_back({ { "phone", grab.phone }, { "userPicUrl", grabber ? grabber->headImage : "" },
            { "time", grab.time }, { "flowNum", grab.kb }, { "lucky_serial", packet->id },
            { "name", grabber ? grabber->nickname : "" }, { "state", "0" }, { "is_think", ServiceValues::flagText(grab.thanked) },
            { "content", grab.content } });
    }
    // An expired packet still lists its grabs; the lists tell its state.
    return { ServiceStatus::kDone, "查询成功", grabs };
}

ServiceReply acknowledge(ServiceState& state, const ServiceRequest& request)
{
    auto caller = ServiceCaller::of(state, request.field("phone"), request.field("event_session"));
    if (!caller.subscriber)
        return caller.refusal;
    auto* packet = state.ledger().packet(request.field("lucky_serial"));
    // A missing packet and a packet the caller did not grab get the same refusal.
    auto* grab = packet ? packet->grabOf(caller.subscriber->phone) : nullptr;
    if (!grab)
        return ServiceReply::refusal(ServiceStatus::kFailed, "没有抢到这个红包");
    // The length is checked before anything is written, so a thank-you that is too long leaves an
    // earlier one in place.
    if (auto refusal = refusalOfLong(request.field("content"), kThanksName))
        return *refusal;
    // A second acknowledge replaces the earlier content.
    grab->thanked = true;
    grab->content = request.field("content");
    // The result is the text "1", not a number.
    return { ServiceStatus::kDone, "感谢已送达", "1" };
}

// The uploaded contacts that have the operator's numbers, each with whether it is a user.
ServiceReply getUserList(ServiceState& state, const ServiceRequest& request)
{
    auto caller = ServiceCaller::of(state, request.field("phone"), request.field("event_session"));
    if (!caller.subscriber)
        return caller.refusal;
    // Invalid JSON or a value that is not an array gives the friend-list refusal.
    auto contacts = nlohmann::json::parse(request.field("list"), nullptr, false);
    if (!contacts.is_array())
        return ServiceReply::refusal(ServiceStatus::kNoFriendList, "获取好友列表失败");
    auto users = nlohmann::json::array();
    for (const auto& contact : contacts) {
        // A contact that is not an object is looked up with an empty phone.
        auto phone = contact.is_object() ? contact.value("phonenumber", "") : "";
        // Only contacts whose number isOperatorNumber accepts are kept; a number listed twice is
        // returned twice.
        if (!state.isOperatorNumber(phone))
            continue;
        const auto* user = state.subscriber(phone);
        users.push_back({ { "name", contact.value("name", "") }, { "phonenumber", phone },
            { "pic", user ? user->headImage : "" }, { "sortLetters", contact.value("sortLetters", "") },
            { "isRegist", user ? 1 : 0 } });
    }
    return { ServiceStatus::kDone, "查询成功", users };
}

}

// Each entry pairs an endpoint name and a list of field names with its handler; the handlers read
// only some of the listed fields, for example object_id and time are never read here.
void RedPacketEndpoints::addTo(EndpointTable& table)
{
    table.add({ "make_redpaper",
        { "phone", "event_session", "object_id", "trans_token", "lucky_number", "lucky_balance", "flow_type", "message",
            "lucky_type", "time" },
        makeRedPaper });
    table.add({ "get_red_packet", { "phone", "event_session", "object_id", "time" }, getRedPacket });
    table.add({ "get_redpaper_detials", { "event_session", "object_type", "object_id", "msisdn", "lucky_serial", "time" },
        getRedPaperDetials });
    table.add({ "get_user_list", { "phone", "event_session", "object_id", "time" }, getUserList });
    table.add({ "get_redpaper_records",
        { "event_session", "object_type", "object_id", "msisdn", "oper_type", "page_number", "page_count", "time" },
        getRedPaperRecords });
    table.add({ "send_redpaper", { "phone", "event_session", "object_id", "lucky_serial", "time" }, sendRedPaper });
    table.add({ "rush_red_paper",
        { "event_session", "object_type", "object_id", "msisdn", "lucky_pwd", "lucky_serial", "time" }, rushRedPaper });
    table.add({ "acknowledge", { "phone", "event_session", "lucky_serial", "object_id", "content", "time" }, acknowledge });
}

}
