#include "core/model/ZAVGetRedPaperLucky.h"

#include "core/model/JsonValue.h"

std::shared_ptr<ZAVGetRedPaperLucky> ZAVGetRedPaperLucky::fromJSON(const nlohmann::json& element)
{
    auto packet = std::make_shared<ZAVGetRedPaperLucky>();
    // Members shared with `ZAVRedPaper` are read first, then the grab flag.
    packet->readCommonMembers(element);
    packet->setRobFlag(kovaline::JsonValue::integer(element, "rob_flag"));
    return packet;
}
