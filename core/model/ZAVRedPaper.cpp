/*
 * Builds a red packet of the sent or received list from one reply element. The list-only members
 * are read first, then the members it shares with a packet waiting to be grabbed.
 */
#include "core/model/ZAVRedPaper.h"

#include "core/model/JsonValue.h"

using kovaline::JsonValue;

std::shared_ptr<ZAVRedPaper> ZAVRedPaper::fromJSON(const nlohmann::json& element)
{
    auto packet = std::make_shared<ZAVRedPaper>();
    packet->setIsSend(JsonValue::flag(element, "isSend"));
    packet->setState(JsonValue::integer(element, "state"));
    // Kept in one protected method, so the shared members are read the same way wherever a packet
    // is built.
    packet->readCommonMembers(element);
    return packet;
}

// The service spells the taken shares "recieveNum".
void ZAVRedPaper::readCommonMembers(const nlohmann::json& element)
{
    setName(JsonValue::text(element, "name"));
    setPicUrl(JsonValue::address(element, "picUrl"));
    setTotalFlow(JsonValue::number(element, "totalFlow"));
    setMessage(JsonValue::text(element, "message"));
    setTotalNum(JsonValue::integer(element, "totalNum"));
    setReceiveNum(JsonValue::integer(element, "recieveNum"));
    setTime(JsonValue::text(element, "time"));
    // The identifier's key is "Id", capitalised, unlike every other key here.
    setLid(JsonValue::text(element, "Id"));
    setFlowChange(JsonValue::number(element, "flow_change"));
}
