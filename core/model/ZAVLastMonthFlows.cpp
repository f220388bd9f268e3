#include "core/model/ZAVLastMonthFlows.h"

// Recomputes from zero on each call. Items of unknown type count only in `totalData`.
void ZAVLastMonthFlows::setFlows(Items flows)
{
    flows_ = std::move(flows);
    totalData_ = 0;
    totals_ = {};
    for (const auto& item : flows_) {
        totalData_ += item->flow_number();
        if (const auto index = ZAVFlowType::indexInAllFlowTypes(item->type()))
            totals_[*index] += item->flow_number();
    }
}
