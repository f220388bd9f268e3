// A service reply read as the client reads it: the input is a reply body. It goes through the
// envelope as a JSON reply and as a text reply, the status table and the log masking; then every
// model reader is given the whole reply, its "result", and each element of a "result" list.

#include "core/api/ZAVApiFrame.h"
#include "core/api/ZAVApiLog.h"
#include "core/model/JsonValue.h"
#include "core/model/ZAVCheckPhoneResult.h"
#include "core/model/ZAVFlowAccount.h"
#include "core/model/ZAVFlowBank.h"
#include "core/model/ZAVFlowBankDetail.h"
#include "core/model/ZAVFlowRecord.h"
#include "core/model/ZAVFlows.h"
#include "core/model/ZAVGetRedPaper.h"
#include "core/model/ZAVGetRedPaperBalance.h"
#include "core/model/ZAVGetRedPaperLucky.h"
#include "core/model/ZAVLastMonth.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/model/ZAVRedPaper.h"
#include "core/model/ZAVRedPaperDetial.h"
#include "core/model/ZAVRushResult.h"
#include "core/model/ZAVUser.h"
#include "platform/foundation/JsonText.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using kovaline::JsonText;
using kovaline::JsonValue;
using kovaline::ZAVApiFrame;

void readRecords(const nlohmann::json& value)
{
    JsonValue::records<ZAVFlowAccount>(value);
    JsonValue::records<ZAVFlowBankDetail>(value);
    JsonValue::records<ZAVFlowRecord>(value);
    JsonValue::records<ZAVGetRedPaperBalance>(value);
    JsonValue::records<ZAVGetRedPaperLucky>(value);
    JsonValue::records<ZAVLastMonth>(value);
    JsonValue::records<ZAVRedPaper>(value);
    JsonValue::records<ZAVRedPaperDetial>(value);
    JsonValue::records<ZAVUser>(value);
}

void readResults(const nlohmann::json& value)
{
    ZAVCheckPhoneResult::fromJSON(value);
    ZAVFlowBank::fromJSON(value);
    ZAVFlows::fromJSON(value);
    ZAVGetRedPaper::fromJSON(value);
    ZAVLoginInfo::fromJSON(value, true);
    ZAVLoginInfo::fromJSON(value, false);
    ZAVRushResult::fromJSON(value);
    if (value.is_object())
        readRecords(nlohmann::json::array({ value }));
}

// The reply as the HTTP client hands it over: its JSON read when the body is JSON at all.
kovaline::HttpReply httpReply(const std::string& body)
{
    kovaline::HttpReply reply;
    reply.statusCode = 200;
    reply.contentType = "application/json";
    reply.body = body;
    reply.json = JsonText::read(body);
    if (reply.json.is_discarded())
        reply.json = nullptr;
    return reply;
}

// The envelope in the variant, then what the frame makes of an envelope it accepted.
void readEnvelope(const std::string& body, ZAVApiFrame::Variant variant)
{
    ZAVApiFrame::Call call;
    call.operation = "fuzz";
    call.url = "http://127.0.0.1/KOVAServer/fuzz/";
    call.variant = variant;
    auto received = httpReply(body);
    ZAVApiFrame::Reply reply;
    if (ZAVApiFrame::readEnvelope(call, received, reply))
        return;
    for (auto mode : { ZAVApiFrame::CodeMode::Raw, ZAVApiFrame::CodeMode::Normalised })
        ZAVApiFrame::code(mode, reply.statusValue);
    ZAVApiFrame::statusText(reply.statusValue);
    ZAVApiFrame::checkStatusTable(reply.status(), false, [](int32_t, const std::optional<std::string>&) {});
    ZAVApiFrame::resultText(reply);
    ZAVApiFrame::masked(reply.object);
    ZAVApiFrame::jsonText(reply.object);
    readResults(reply.result());
    readRecords(reply.result());
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    kovaline::ZAVApiLog::maskedBody(body);
    readEnvelope(body, ZAVApiFrame::Variant::Manager);
    readEnvelope(body, ZAVApiFrame::Variant::HandBuiltTextReply);
    const auto reply = JsonText::read(body);
    if (!reply.is_discarded())
        readResults(reply);
    return 0;
}
