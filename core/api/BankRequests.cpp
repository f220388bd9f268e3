/*
 * Builds each data-bank request from the logged-in user's session fields and hands it to the
 * shared request frame, which sends it and turns the reply into a model through the parser given
 * here. Megabyte amounts pass through kilobytesText, and passwords and transfer tokens through the
 * ThreeDES digest, before they are sent. A gift also reads the session's last bank to fill its end
 * time.
 */
#include "core/api/BankRequests.h"

#include "core/api/ApiSession.h"
#include "core/api/NSString+ThreeDES.h"
#include "core/api/ZAVApi.h"
#include "core/api/ZAVApiFrame.h"
#include "core/model/JsonValue.h"
#include "core/model/ZAVFlowBank.h"
#include "core/model/ZAVFlowBankDetail.h"
#include "core/model/ZAVFlowRecord.h"
#include "core/model/ZAVFlowType.h"
#include "core/model/ZAVFlows.h"
#include "core/model/ZAVLastMonth.h"
#include "platform/foundation/NSDate.h"
#include "shared_utils/foundation/SUDateUtils.h"

#include <algorithm>
#include <limits>

namespace kovaline {
namespace {

using Frame = ZAVApiFrame;
using CodeMode = Frame::CodeMode;

// kilobytesText multiplies by this: 5 megabytes are sent as "5120".
constexpr int64_t kKilobytesPerMegabyte = 1024;
// Only the today fallback of giftEndTime uses this format: eight digits of year, month and day.
constexpr const char* kDateFormat = "yyyyMMdd";

// "endtime" of a gift: the first bank entry's end, else the held bank's date, else today.
std::string giftEndTime()
{
    // Read from the session at call time, so a gift sent before any bank read falls back to
    // today's date.
    auto bank = ApiSession::current()->userBank();
    if (bank && !bank->list().empty())
        return std::to_string(bank->list().front()->endTime());
    if (bank)
        return std::to_string(bank->time());
    return SUDateUtils::getDateString(NSDate::date(), kDateFormat);
}

}

std::string BankRequests::kilobytesText(int64_t megabytes)
{
    // The largest factor whose product stays within int64: 9007199254740991, and that times 1024
    // does not overflow.
    constexpr int64_t limit = std::numeric_limits<int64_t>::max() / kKilobytesPerMegabyte;
    // Negative amounts pass through scaled, so -3 gives "-3072"; anything beyond the limit is sent
    // as the limit times 1024.
    return std::to_string(std::clamp(megabytes, -limit, limit) * kKilobytesPerMegabyte);
}

void BankRequests::get_flowbank(const std::shared_ptr<ZAVApi>& api, ZAVApiHandler<std::shared_ptr<ZAVFlowBank>> handler)
{
    // The phone, session, product instance and prepay flag are taken once, at call time, and
    // copied into the fields below.
    auto user = Frame::sessionFields();
    auto request = Frame::call("get_flowbank", "get_flowbank",
        { { "phone", user.phone }, { "event_session", user.session }, { "object_id", user.prdInstId } });
    Frame::exchange<std::shared_ptr<ZAVFlowBank>>(api, request, CodeMode::Raw, true, { { "get_flowbank returnContent: " } },
        [](const Frame::Reply& reply) { return ZAVFlowBank::fromJSON(reply.result()); }, std::move(handler));
}

void BankRequests::get_flowaccount(const std::shared_ptr<ZAVApi>& api, ZAVApiHandler<std::shared_ptr<ZAVFlows>> handler)
{
    auto user = Frame::sessionFields();
    // Only a prepay flag of 1 is sent as "1". flow_extraction sends the flag's number as it
    // stands, so a value of 2 reads "0" here and "2" there.
    auto request = Frame::call("get_flowaccount", "get_flowaccount",
        { { "phone", user.phone }, { "event_session", user.session }, { "object_id", user.prdInstId },
            { "is_prepay", user.isPrepay == 1 ? "1" : "0" } });
    Frame::exchange<std::shared_ptr<ZAVFlows>>(api, request, CodeMode::Normalised, true,
        { { "get flow account returnContent: " } },
        [](const Frame::Reply& reply) { return ZAVFlows::fromJSON(reply.result()); }, std::move(handler));
}

void BankRequests::flowtobank(const std::shared_ptr<ZAVApi>& api, ZAVListHandler<ZAVLastMonth> handler)
{
    auto user = Frame::sessionFields();
    auto request = Frame::call("flowtobank", "flowtobank",
        { { "phone", user.phone }, { "event_session", user.session }, { "object_id", user.prdInstId } });
    Frame::exchange<std::optional<std::vector<std::shared_ptr<ZAVLastMonth>>>>(api, request, CodeMode::Raw, true,
        { { "returnContent: " } },
        [](const Frame::Reply& reply) { return JsonValue::records<ZAVLastMonth>(reply.result()); }, std::move(handler));
}

void BankRequests::flow_extraction(const std::shared_ptr<ZAVApi>& api, int64_t megabytes,
    const std::shared_ptr<ZAVFlowType>& type, const std::string& trade_pwd, ZAVPlainHandler handler)
{
    auto user = Frame::sessionFields();
    // A null type is sent as an empty "type", and the trade password goes out only as its digest.
    auto request = Frame::call("flow_extraction", "flow_extraction",
        { { "phone", user.phone }, { "balance", kilobytesText(megabytes) }, { "type", type ? type->name() : "" },
            { "event_session", user.session }, { "object_id", user.prdInstId },
            { "trade_pwd", ThreeDES::encrypt(trade_pwd) }, { "is_prepay", std::to_string(user.isPrepay) } });
    Frame::exchange<std::nullptr_t>(api, request, CodeMode::Normalised, true, { { "returnContent: " } },
        [](const Frame::Reply&) { return nullptr; }, std::move(handler));
}

void BankRequests::flow_give(const std::shared_ptr<ZAVApi>& api, const std::string& phone, const std::string& pwd,
    int64_t flow_number, const std::string& flow_type, const std::optional<std::string>& message, bool isNewBee,
    ZAVPlainHandler handler)
{
    auto user = Frame::sessionFields();
    // The gift amount uses the same kilobyte scaling as extraction. A missing message is sent as
    // empty text, and "flag" is "1" for a new user's gift.
    auto request = Frame::call("flow_give", "flow_give",
        { { "contributor_phone", user.phone }, { "recipient_phone", phone }, { "trans_token", ThreeDES::encrypt(pwd) },
            { "flow_number", kilobytesText(flow_number) }, { "flow_type", flow_type },
            { "message", message.value_or("") }, { "event_session", user.session }, { "object_id", user.prdInstId },
            { "flag", isNewBee ? "1" : "0" }, { "endtime", giftEndTime() } });
    request.variant = Frame::Variant::ManagerJsonTypes;
    Frame::exchange<std::nullptr_t>(api, request, CodeMode::Normalised, true, { { "returnContent: " } },
        [](const Frame::Reply&) { return nullptr; }, std::move(handler));
}

void BankRequests::get_flow_records(const std::shared_ptr<ZAVApi>& api, int32_t page_number, int32_t page_count,
    bool isRecieve, ZAVListHandler<ZAVFlowRecord> handler)
{
    auto user = Frame::sessionFields();
    // The direction travels as the words "true" or "false", unlike the "1" and "0" flags of the
    // other calls.
    auto request = Frame::call("get_flow_records", "get_flow_records",
        { { "event_session", user.session }, { "object_type", "1" }, { "object_id", user.prdInstId },
            { "msisdn", user.phone }, { "page_number", std::to_string(page_number) },
            { "page_count", std::to_string(page_count) }, { "isRecieve", isRecieve ? "true" : "false" } });
    Frame::exchange<std::optional<std::vector<std::shared_ptr<ZAVFlowRecord>>>>(api, request, CodeMode::Raw, true,
        { { "RESP: " }, { "returnContent: " } },
        [](const Frame::Reply& reply) { return JsonValue::records<ZAVFlowRecord>(reply.result()); }, std::move(handler));
}

}
