#include "core/model/ZAVLastMonth.h"

#include "core/model/JsonValue.h"

using kovaline::JsonValue;

// Reads one left-over item from a transfer reply, mapping the type name through `getLLTypeByName`.
std::shared_ptr<ZAVLastMonth> ZAVLastMonth::fromJSON(const nlohmann::json& element)
{
    auto item = std::make_shared<ZAVLastMonth>();
    item->setType(ZAVFlowType::getLLTypeByName(JsonValue::text(element, "type")));
    // Read as an integer, unlike the bank entry's amount.
    item->setFlow_number(JsonValue::longLong(element, "flow_number"));
    item->setTime(JsonValue::longLong(element, "time"));
    return item;
}
