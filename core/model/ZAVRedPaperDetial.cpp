/*
 * Builds one grab of a red packet from a packet-details element, each member read by its own key.
 */
#include "core/model/ZAVRedPaperDetial.h"

#include "core/model/JsonValue.h"

using kovaline::JsonValue;

std::shared_ptr<ZAVRedPaperDetial> ZAVRedPaperDetial::fromJSON(const nlohmann::json& element)
{
    auto detail = std::make_shared<ZAVRedPaperDetial>();
    detail->setPhone(JsonValue::text(element, "phone"));
    detail->setUserPicUrl(JsonValue::address(element, "userPicUrl"));
    detail->setTime(JsonValue::text(element, "time"));
    detail->setFlowNum(JsonValue::number(element, "flowNum"));
    detail->setLuckySerial(JsonValue::text(element, "lucky_serial"));
    detail->setName(JsonValue::text(element, "name"));
    // The unread flag comes from the "state" member.
    detail->setIsUnread(JsonValue::flag(element, "state"));
    // The thanked flag arrives under "is_think" and is stored as 1 or 0, the whole-number form
    // isThank keeps.
    detail->setIsThank(JsonValue::flag(element, "is_think") ? 1 : 0);
    detail->setContent(JsonValue::text(element, "content"));
    return detail;
}
