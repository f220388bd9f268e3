/*
 * Builds bank entries from reply elements. Setting the end date also derives its month, so
 * `endMonth` always follows the last `endTime` that was set.
 */
#include "core/model/ZAVFlowBankDetail.h"

#include "core/model/JsonValue.h"

using kovaline::JsonValue;

namespace {

// The service sends 0 for yes.
bool invertedFlag(const nlohmann::json& element, const char* key)
{
    return JsonValue::integer(element, key) == 0;
}

}

std::shared_ptr<ZAVFlowBankDetail> ZAVFlowBankDetail::fromJSON(const nlohmann::json& element)
{
    auto detail = std::make_shared<ZAVFlowBankDetail>();
    detail->setType(ZAVFlowType::getLLTypeByName(JsonValue::text(element, "type")));
    detail->setFlow_number(JsonValue::number(element, "flow_number"));
    detail->setStartTime(JsonValue::longLong(element, "startTime"));
    detail->setEndTime(JsonValue::longLong(element, "endTime"));
    detail->setCan_exchange(invertedFlag(element, "can_exchange"));
    detail->setCan_present(invertedFlag(element, "can_present"));
    detail->setCan_transfer(invertedFlag(element, "can_transfer"));
    return detail;
}

void ZAVFlowBankDetail::setEndTime(int64_t endTime)
{
    endTime_ = endTime;
    // The month is the middle two digits of yyyyMMdd. For example, 20240315 / 100 gives 202403,
    // and % 100 gives 3.
    endMonth_ = static_cast<int32_t>((endTime / 100) % 100);
}
