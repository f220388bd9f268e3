#include "core/model/ZAVLoginInfo.h"

#include "core/model/JsonValue.h"
#include "core/model/ServiceAddress.h"

using kovaline::JsonValue;

namespace {

constexpr const char* kMissingText = "(null)";

// The flag of the member's text form: "0" and "false" are NO, "1" and "true" YES.
bool textFlag(const nlohmann::json& result, const char* key)
{
    const auto text = JsonValue::text(result, key);
    return text && JsonValue::flagOf(*text);
}

// The service sends "0" for yes; a missing member is NO.
bool negatedTextFlag(const nlohmann::json& result, const char* key)
{
    const auto text = JsonValue::text(result, key);
    return text && !JsonValue::flagOf(*text);
}

}

std::shared_ptr<ZAVLoginInfo> ZAVLoginInfo::fromJSON(const nlohmann::json& result, bool withRuleFields)
{
    auto info = std::make_shared<ZAVLoginInfo>();
    info->setEvent_session(JsonValue::text(result, "event_session"));
    // The address is the base followed by the value's text, "(null)" standing in for a missing one.
    info->setHead_image(kovaline::ServiceAddress::fullUrl(JsonValue::text(result, "head_image").value_or(kMissingText)));
    info->setPhone(JsonValue::text(result, "phone"));
    info->setNickName(JsonValue::text(result, "nickname"));
    info->setPrd_inst_id(JsonValue::text(result, "prd_inst_id"));
    info->setUserId(JsonValue::text(result, "userId"));
    info->setTransFlag(textFlag(result, "trans_flag"));
    info->setTransTotal(JsonValue::number(result, "trans_total"));
    info->setIsPrepay(JsonValue::integer(result, "is_prepay"));
    info->setIsTranspwd(textFlag(result, "is_transpwd"));
    info->setAutotrans(negatedTextFlag(result, "autotrans"));
    if (!withRuleFields)
        return info;
    info->setRuleResult(negatedTextFlag(result, "rule_result"));
    info->setRuleFlag(textFlag(result, "rule_flag"));
    info->setRuleName(JsonValue::text(result, "rule_name"));
    info->setRuleValue(JsonValue::number(result, "value"));
    return info;
}
