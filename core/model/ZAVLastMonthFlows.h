#pragma once

#include "core/model/ZAVLastMonth.h"
#include "platform/foundation/NSObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Whole-number totals, overall and per flow type, of a list of last month's left-over items.
class ZAVLastMonthFlows : public NSObject {
public:
    using Items = std::vector<std::shared_ptr<ZAVLastMonth>>;

    // Keeps the items and works out every total from them afresh.
    void setFlows(Items flows);

    const Items& flows() const { return flows_; }
    int64_t totalData() const { return totalData_; }
    int64_t totalBdll() const { return totals_[0]; }
    int64_t totalGnll() const { return totals_[1]; }
    int64_t totalGjll() const { return totals_[2]; }
    int64_t totalGnhmll() const { return totals_[3]; }
    int64_t totalDx() const { return totals_[4]; }
    int64_t totalYy() const { return totals_[5]; }
    int64_t totalBdhmll() const { return totals_[6]; }

private:
    Items flows_;
    int64_t totalData_ = 0;
    std::array<int64_t, 7> totals_ {};
};
