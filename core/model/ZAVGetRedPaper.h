#pragma once

#include "core/model/ZAVGetRedPaperBalance.h"
#include "core/model/ZAVGetRedPaperLucky.h"
#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

// The result of the periodic red-packet check: packets waiting for the user and data received
// from other phones.
class ZAVGetRedPaper : public NSObject {
public:
    using LuckyList = std::vector<std::shared_ptr<ZAVGetRedPaperLucky>>;
    using BalanceList = std::vector<std::shared_ptr<ZAVGetRedPaperBalance>>;

    // Reads a check reply's "result"; a missing list stays empty.
    static std::shared_ptr<ZAVGetRedPaper> fromJSON(const nlohmann::json& result);

    // Stores the list and adds each entry's `flowChange` to `totalFlowChange`, which is never
    // reset.
    void setBalanceList(BalanceList balanceList);

    double totalFlowChange() const { return totalFlowChange_; }
    const LuckyList& luckyList() const { return luckyList_; }
    void setLuckyList(LuckyList luckyList) { luckyList_ = std::move(luckyList); }
    const BalanceList& balanceList() const { return balanceList_; }

private:
    double totalFlowChange_ = 0;
    LuckyList luckyList_;
    BalanceList balanceList_;
};
