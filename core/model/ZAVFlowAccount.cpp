/*
 * Builds one usable-data account from a reply element. The type comes from the "type" text, the
 * name stays none when it is absent, and a missing amount reads 0.
 */
#include "core/model/ZAVFlowAccount.h"

#include "core/model/JsonValue.h"

using kovaline::JsonValue;

std::shared_ptr<ZAVFlowAccount> ZAVFlowAccount::fromJSON(const nlohmann::json& element)
{
    auto account = std::make_shared<ZAVFlowAccount>();
    account->setType(ZAVFlowType::getLLTypeByName(JsonValue::text(element, "type")));
    account->setName(JsonValue::text(element, "name"));
    account->setAvailable(JsonValue::number(element, "available"));
    account->setUseable(JsonValue::number(element, "useable"));
    return account;
}
