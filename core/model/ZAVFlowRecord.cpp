/*
 * Builds flow records from reply elements and derives each record's display name and description
 * from its kind code. The three setters for code, giver name and amount each mark their value as
 * loaded and call `checkPoolResourceDesc`. That call builds the description from the `kKinds`
 * entry for the code once all three are loaded, and rebuilds it on every later change to any of
 * them.
 */
#include "core/model/ZAVFlowRecord.h"

#include "core/model/JsonValue.h"
#include "core/model/ZAVFlow.h"

#include <fmt/format.h>

using kovaline::JsonValue;

namespace {

// Name given to any code that has no entry in `kKinds`.
constexpr const char* kUnknownKindName = "土豪的流量";

// How a kind is shown: its name and how its description is made from the giver and the amount.
struct Kind {
    int32_t code;
    const char* name;
    enum class Desc { None, Amount, GiverAndAmount } desc;
    const char* format;
};

// Codes 1 to 10. Each format has one `{}` per value its `desc` asks for: the amount alone, or the
// giver name and then the amount. Codes 3 and 6 have no description.
constexpr Kind kKinds[] = {
    { 1, "好友红包", Kind::Desc::GiverAndAmount, "收到{}赠送的{}流量" },
    { 2, "活动赠送", Kind::Desc::Amount, "收到活动赠送{}流量" },
    { 3, "资源池存入", Kind::Desc::None, "" },
    { 4, "流量取出", Kind::Desc::Amount, "流量取出至当月可用{}" },
    { 5, "好友赠送", Kind::Desc::GiverAndAmount, "收到{}赠送的{}流量" },
    { 6, "资源池兑换", Kind::Desc::None, "" },
    { 7, "套餐结转", Kind::Desc::Amount, "收到结转流量{}" },
    { 8, "红包回收", Kind::Desc::Amount, "收到红包回收{}流量" },
    { 9, "红包赠送", Kind::Desc::Amount, "给好友发红包{}流量" },
    { 10, "流量赠送", Kind::Desc::GiverAndAmount, "给{}赠送{}流量" },
};

// Linear search over the table. Returns nullptr for any code not listed, such as 0 or 11.
const Kind* kindOf(int32_t code)
{
    for (const auto& kind : kKinds) {
        if (kind.code == code)
            return &kind;
    }
    return nullptr;
}

}

std::shared_ptr<ZAVFlowRecord> ZAVFlowRecord::fromJSON(const nlohmann::json& element)
{
    auto record = std::make_shared<ZAVFlowRecord>();
    // `fromJSON` sets the code first and the amount next. The description therefore comes into
    // being at `setGiverName`, the third of the three setters called.
    record->setPoolResource(JsonValue::integer(element, "poolResource"));
    record->setFlowNumber(JsonValue::number(element, "flowNumber"));
    record->setRestFlowNum(JsonValue::number(element, "restFlowNum"));
    record->setGiverHead(JsonValue::address(element, "giverHead"));
    record->setGiverId(JsonValue::text(element, "giverId"));
    record->setGiverName(JsonValue::text(element, "giverName"));
    record->setContent(JsonValue::text(element, "content"));
    record->setFlowType(ZAVFlowType::getLLTypeByName(JsonValue::text(element, "flowType")));
    record->setTime(JsonValue::text(element, "time"));
    return record;
}

void ZAVFlowRecord::setPoolResource(int32_t poolResource)
{
    poolResource_ = poolResource;
    const Kind* kind = kindOf(poolResource);
    poolResourceName_ = kind ? kind->name : kUnknownKindName;
    isLoadPoolRes_ = true;
    checkPoolResourceDesc();
}

void ZAVFlowRecord::setGiverName(std::optional<std::string> giverName)
{
    giverName_ = std::move(giverName);
    isLoadGiverName_ = true;
    checkPoolResourceDesc();
}

void ZAVFlowRecord::setFlowNumber(double flowNumber)
{
    flowNumber_ = flowNumber;
    isLoadFlowNumber_ = true;
    checkPoolResourceDesc();
}

// A missing giver name reads as the empty text.
void ZAVFlowRecord::checkPoolResourceDesc()
{
    // Until all three values have been set once, the description stays none.
    if (!isLoadPoolRes_ || !isLoadGiverName_ || !isLoadFlowNumber_)
        return;
    const Kind* kind = kindOf(poolResource_);
    const std::string amount = ZAVFlow::getFlowWithKFlow(flowNumber_).description();
    // With code 2 and an amount, the description is the activity format with the amount's text.
    // With code 10 it takes the giver name, then the amount. With codes 3, 6 or an unknown code it
    // is cleared.
    if (!kind || kind->desc == Kind::Desc::None)
        poolResourceDesc_.reset();
    else if (kind->desc == Kind::Desc::Amount)
        poolResourceDesc_ = fmt::format(fmt::runtime(kind->format), amount);
    else
        poolResourceDesc_ = fmt::format(fmt::runtime(kind->format), giverName_.value_or(""), amount);
}
