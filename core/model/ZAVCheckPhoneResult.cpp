/*
 * Builds a phone-check result from a reply object, reading "effective" and "flux_user" through
 * JsonValue::flag, so a missing member reads as NO.
 */
#include "core/model/ZAVCheckPhoneResult.h"

#include "core/model/JsonValue.h"

using kovaline::JsonValue;

std::shared_ptr<ZAVCheckPhoneResult> ZAVCheckPhoneResult::fromJSON(const nlohmann::json& result)
{
    auto check = std::make_shared<ZAVCheckPhoneResult>();
    check->setIsEffective(JsonValue::flag(result, "effective"));
    check->setIsFluxUser(JsonValue::flag(result, "flux_user"));
    return check;
}
