/*
 * Reads a grab reply's result into a new record: the message, response id and time, the packet
 * serial and the amount obtained, each by its key.
 */
#include "core/model/ZAVRushResult.h"

#include "core/model/JsonValue.h"

using kovaline::JsonValue;

std::shared_ptr<ZAVRushResult> ZAVRushResult::fromJSON(const nlohmann::json& result)
{
    auto rush = std::make_shared<ZAVRushResult>();
    rush->setMessage(JsonValue::text(result, "message"));
    rush->setResponseId(JsonValue::text(result, "response_id"));
    rush->setResponseTime(JsonValue::text(result, "response_time"));
    rush->setLuckySerial(JsonValue::text(result, "lucky_serial"));
    rush->setLuckyAmount(JsonValue::number(result, "lucky_amount"));
    return rush;
}
