/*
 * Reads one received-data entry from its reply element. The channel comes from the "channel_id"
 * key.
 */
#include "core/model/ZAVGetRedPaperBalance.h"

#include "core/model/JsonValue.h"

using kovaline::JsonValue;

std::shared_ptr<ZAVGetRedPaperBalance> ZAVGetRedPaperBalance::fromJSON(const nlohmann::json& element)
{
    auto balance = std::make_shared<ZAVGetRedPaperBalance>();
    balance->setFlowChange(JsonValue::number(element, "flow_change"));
    balance->setOthPhone(JsonValue::text(element, "oth_phone"));
    balance->setChannel(JsonValue::text(element, "channel_id"));
    balance->setChgBalance(JsonValue::number(element, "chg_balance"));
    return balance;
}
