/*
 * Reads the check reply's two lists. Storing the balance list also adds its amounts into the
 * running total.
 */
#include "core/model/ZAVGetRedPaper.h"

#include "core/model/JsonValue.h"

using kovaline::JsonValue;

std::shared_ptr<ZAVGetRedPaper> ZAVGetRedPaper::fromJSON(const nlohmann::json& result)
{
    auto check = std::make_shared<ZAVGetRedPaper>();
    if (const auto* lucky = JsonValue::member(result, "lucky_list"))
        check->setLuckyList(JsonValue::records<ZAVGetRedPaperLucky>(*lucky));
    if (const auto* balance = JsonValue::member(result, "balance_list"))
        check->setBalanceList(JsonValue::records<ZAVGetRedPaperBalance>(*balance));
    return check;
}

void ZAVGetRedPaper::setBalanceList(BalanceList balanceList)
{
    balanceList_ = std::move(balanceList);
    // Adds onto the existing total, so storing a list twice counts its amounts twice.
    for (const auto& balance : balanceList_)
        totalFlowChange_ += balance->flowChange();
}
