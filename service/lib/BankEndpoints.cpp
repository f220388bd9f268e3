/*
 * Serves the data-bank requests: reading the bank and the usable accounts, carrying last month's
 * leftovers into the bank, drawing from the bank, giving to another subscriber and listing
 * movements. Each handler first resolves the caller through ServiceCaller from a phone field and
 * event_session, and returns its refusal when no subscriber comes back. Balances live per phone in
 * the state's Ledger. Each change goes through take, put or addUsable and is followed by a
 * Ledger::record movement holding the bank total after it, which getFlowRecords later pages
 * through.
 */
#include "service/lib/BankEndpoints.h"

#include "service/lib/ServiceCaller.h"
#include "service/lib/ServiceState.h"
#include "service/lib/ServiceStatus.h"
#include "service/lib/ServiceValues.h"

#include <algorithm>

namespace kovaline {
namespace {

// These are the movement kinds written to the ledger, and the records send them back as
// poolResource.
constexpr int kDrawKind = 4;
constexpr int kGiftReceivedKind = 5;
constexpr int kCarriedOverKind = 7;
constexpr int kGiftSentKind = 10;
constexpr const char* kGiftChannel = "flow_give";

// The bank's flags travel inverted: 0 means yes.
const char* invertedFlag(bool flag)
{
    // For example, a bank entry that can be presented goes out as can_present "0".
    return flag ? "0" : "1";
}

nlohmann::json bankReply(ServiceState& state, const std::string& phone)
{
    auto& data = state.ledger().account(phone);
    auto list = nlohmann::json::array();
    for (const auto& entry : data.bank) {
        // Each bank entry goes out with its type, amount and time span. Exchange and transfer
        // always go out as allowed, that is "0".
        list.push_back({ { "type", entry.type }, { "flow_number", entry.kb }, { "startTime", entry.startTime },
            { "endTime", entry.endTime }, { "can_present", invertedFlag(entry.canPresent) },
            { "can_exchange", invertedFlag(true) }, { "can_transfer", invertedFlag(true) } });
    }
    // The reply carries today's date and the account's giving, given and pre-send totals beside
    // the bank list.
    return { { "time", Ledger::today() }, { "giving", data.giving }, { "given", data.given },
        { "total_pre_send", data.preSend }, { "list", list } };
}

ServiceReply getFlowBank(ServiceState& state, const ServiceRequest& request)
{
    // On failure, the caller's refusal goes back unchanged.
    auto caller = ServiceCaller::of(state, request.field("phone"), request.field("event_session"));
    if (!caller.subscriber)
        return caller.refusal;
    return { ServiceStatus::kOk, "查询成功", bankReply(state, caller.subscriber->phone) };
}

ServiceReply getFlowAccount(ServiceState& state, const ServiceRequest& request)
{
    auto caller = ServiceCaller::of(state, request.field("phone"), request.field("event_session"));
    if (!caller.subscriber)
        return caller.refusal;
    auto accounts = nlohmann::json::array();
    for (const auto& account : state.ledger().account(caller.subscriber->phone).usable) {
        accounts.push_back({ { "type", account.type }, { "name", account.name }, { "available", account.available },
            { "useable", account.used } });
    }
    // This query answers with kDone, while the bank query answers with kOk.
    return { ServiceStatus::kDone, "查询成功", accounts };
}

ServiceReply flowToBank(ServiceState& state, const ServiceRequest& request)
{
    auto caller = ServiceCaller::of(state, request.field("phone"), request.field("event_session"));
    if (!caller.subscriber)
        return caller.refusal;
    const auto& phone = caller.subscriber->phone;
    auto& ledger = state.ledger();
    auto moved = nlohmann::json::array();
    // std::exchange empties lastMonth before the loop, so a second call moves nothing and returns
    // an empty list.
    for (const auto& leftOver : std::exchange(ledger.account(phone).lastMonth, {})) {
        ledger.put(phone, leftOver.type, leftOver.kb);
        // The movement stores the bank total of that type after the put, with empty counterpart
        // fields.
        ledger.record(phone, { kCarriedOverKind, true, leftOver.type, leftOver.kb, ledger.bankTotal(phone, leftOver.type),
                                 "", "", "", "", Ledger::now() });
        moved.push_back({ { "type", leftOver.type }, { "flow_number", leftOver.kb }, { "time", leftOver.time } });
    }
    return { ServiceStatus::kOk, "转存成功", moved };
}

// Draws from the bank into the month's usable data; a balance of 0 draws all of the type.
ServiceReply flowExtraction(ServiceState& state, const ServiceRequest& request)
{
    auto caller = ServiceCaller::of(state, request.field("phone"), request.field("event_session"));
    if (!caller.subscriber)
        return caller.refusal;
    const auto& phone = caller.subscriber->phone;
    // The trade password is checked before the amount, so a wrong password is reported even when
    // the amount is bad.
    if (!BankEndpoints::tradePasswordMatches(*caller.subscriber, request.field("trade_pwd")))
        return ServiceReply::refusal(ServiceStatus::kWrongPassword, "密码错误");
    auto type = Ledger::flowType(request.field("type"));
    auto kb = ServiceValues::number(request.field("balance"));
    // An unknown type, a balance that is not a number, or a negative balance fails with kFailed.
    if (!type || !kb || *kb < 0)
        return ServiceReply::refusal(ServiceStatus::kFailed, "失败");
    auto& ledger = state.ledger();
    // A balance of 0 means the whole bank of that type. With 300 banked, "0" draws 300 and "120"
    // draws 120. With nothing banked, "0" ends in kZeroAmount.
    auto amount = *kb == 0 ? ledger.bankTotal(phone, *type) : *kb;
    if (amount == 0)
        return ServiceReply::refusal(ServiceStatus::kZeroAmount, "转赠金额为0");
    if (!ledger.take(phone, *type, amount))
        return ServiceReply::refusal(ServiceStatus::kInsufficientBalance, "帐本余额不足");
    // Data reaches the usable accounts only after take succeeded, and the movement records the
    // bank total left.
    ledger.addUsable(phone, *type, *type, amount);
    ledger.record(phone, { kDrawKind, false, *type, amount, ledger.bankTotal(phone, *type), "", "", "", "",
                             Ledger::now() });
    return { ServiceStatus::kDone, "取出成功", std::nullopt };
}

ServiceReply flowGive(ServiceState& state, const ServiceRequest& request)
{
    auto caller = ServiceCaller::of(state, request.field("contributor_phone"), request.field("event_session"));
    if (!caller.subscriber)
        return caller.refusal;
    const auto& giver = *caller.subscriber;
    auto recipientPhone = request.field("recipient_phone");
    // Checks run in this order: giving to oneself, an unregistered recipient, the giver's trade
    // password, the amount, then the balance. The first failing check decides the refusal.
    if (recipientPhone == giver.phone)
        return ServiceReply::refusal(ServiceStatus::kToOneself, "不能送红包或流量给自己");
    const auto* recipient = state.subscriber(recipientPhone);
    if (!recipient)
        return ServiceReply::refusal(ServiceStatus::kNotRegistered, "用户未注册");
    if (!BankEndpoints::tradePasswordMatches(giver, request.field("trans_token")))
        return ServiceReply::refusal(ServiceStatus::kWrongPassword, "密码错误");
    auto type = Ledger::flowType(request.field("flow_type"));
    auto kb = ServiceValues::number(request.field("flow_number"));
    if (!type || !kb || *kb < 0)
        return ServiceReply::refusal(ServiceStatus::kFailed, "失败");
    // Unlike a draw, a 0 here is a refusal, not the whole balance.
    if (*kb == 0)
        return ServiceReply::refusal(ServiceStatus::kZeroAmount, "转赠金额为0");
    auto& ledger = state.ledger();
    if (!ledger.take(giver.phone, *type, *kb))
        return ServiceReply::refusal(ServiceStatus::kInsufficientBalance, "帐本余额不足");
    // The recipient is credited only after take has debited the giver.
    ledger.put(recipient->phone, *type, *kb);
    auto message = request.field("message");
    // Two movements are written, a sent one for the giver and a received one for the recipient.
    // Each holds that side's bank total afterwards and the other side's phone, nickname and head
    // image.
    ledger.record(giver.phone, { kGiftSentKind, false, *type, *kb, ledger.bankTotal(giver.phone, *type),
                                   recipient->phone, recipient->nickname, recipient->headImage, message, Ledger::now() });
    auto recipientRest = ledger.bankTotal(recipient->phone, *type);
    ledger.record(recipient->phone, { kGiftReceivedKind, true, *type, *kb, recipientRest, giver.phone, giver.nickname,
                                        giver.headImage, message, Ledger::now() });
    // The giver's giving grows, and the recipient's given and pre-send totals grow by the same
    // amount. A notice with the recipient's new bank total is queued for the recipient.
    ledger.account(giver.phone).giving += *kb;
    auto& received = ledger.account(recipient->phone);
    received.given += *kb;
    received.preSend += *kb;
    received.notices.push_back({ *kb, giver.phone, kGiftChannel, recipientRest });
    return { ServiceStatus::kDone, "赠送成功", std::nullopt };
}

// Newest first, the received or the sent movements.
ServiceReply getFlowRecords(ServiceState& state, const ServiceRequest& request)
{
    auto caller = ServiceCaller::of(state, request.field("msisdn"), request.field("event_session"));
    if (!caller.subscriber)
        return caller.refusal;
    // Only the exact string "true" selects received movements, and anything else lists sent ones.
    bool received = request.field("isRecieve") == "true";
    auto records = nlohmann::json::array();
    const auto& movements = state.ledger().account(caller.subscriber->phone).movements;
    // The list is walked from its end, so the reply starts with the last recorded movement.
    for (auto movement = movements.rbegin(); movement != movements.rend(); ++movement) {
        if (movement->received != received)
            continue;
        records.push_back({ { "poolResource", movement->kind }, { "flowNumber", movement->kb },
            { "restFlowNum", movement->rest }, { "giverHead", movement->otherHead }, { "giverId", movement->otherPhone },
            { "giverName", movement->otherName }, { "content", movement->content }, { "flowType", movement->type },
            { "time", movement->time } });
    }
    auto page = BankEndpoints::page(records, request);
    // A bad page number or page size fails the whole query.
    if (!page)
        return ServiceReply::refusal(ServiceStatus::kFailed, "失败");
    return { ServiceStatus::kOk, "查询成功", *page };
}

}

// Pages count from 1. With 25 items and 10 to a page, page 3 holds items 20 to 24 and page 4 is
// empty. page_number and page_count must both be numbers of at least 1.
std::optional<nlohmann::json> BankEndpoints::page(const nlohmann::json& items, const ServiceRequest& request)
{
    auto number = ServiceValues::number(request.field("page_number"));
    auto count = ServiceValues::number(request.field("page_count"));
    if (!number || !count || *number < 1 || *count < 1)
        return std::nullopt;
    auto size = static_cast<long long>(items.size());
    auto skipped = *number - 1;
    // Comparing against size / count before multiplying keeps a huge page number from overflowing
    // skipped * count. A page past the end is an empty array, not a failure.
    if (skipped > size / *count)
        return nlohmann::json::array();
    auto first = skipped * *count;
    // The guard above keeps first within size, and min keeps a short last page from reaching past
    // the end.
    auto last = first + std::min(*count, size - first);
    return nlohmann::json(items.begin() + first, items.begin() + last);
}

bool BankEndpoints::tradePasswordMatches(const Subscriber& subscriber, const std::string& digest)
{
    // An optional digest is compared with the sent string, so with no trade password set nothing
    // matches, not even an empty field.
    return subscriber.tradePasswordDigest == digest;
}

void BankEndpoints::addTo(EndpointTable& table)
{
    // Each endpoint is registered with its request name, the names of its request's fields and its
    // handler.
    table.add({ "get_flowbank", { "phone", "event_session", "object_id", "time" }, getFlowBank });
    table.add({ "get_flowaccount", { "phone", "event_session", "object_id", "is_prepay", "time" }, getFlowAccount });
    table.add({ "flowtobank", { "phone", "event_session", "object_id", "time" }, flowToBank });
    table.add({ "flow_extraction",
        { "phone", "balance", "type", "event_session", "object_id", "trade_pwd", "is_prepay", "time" },
        flowExtraction });
    table.add({ "flow_give",
        { "contributor_phone", "recipient_phone", "trans_token", "flow_number", "flow_type", "message", "event_session",
            "object_id", "flag", "endtime", "time" },
        flowGive });
    table.add({ "get_flow_records",
        { "event_session", "object_type", "object_id", "msisdn", "page_number", "page_count", "isRecieve", "time" },
        getFlowRecords });
}

}
