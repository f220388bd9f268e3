#pragma once

#include "core/model/ZAVFlowAccount.h"
#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <memory>
#include <vector>

// The usable data of the month: its accounts with, worked out when they are set, the whole,
// still-usable ("valid") and used amounts overall and per flow type. Amounts are kilobytes.
class ZAVFlows : public NSObject {
public:
    using Accounts = std::vector<std::shared_ptr<ZAVFlowAccount>>;

    // Reads a usable-data reply's "result" array; anything else gives zero totals.
    static std::shared_ptr<ZAVFlows> fromJSON(const nlohmann::json& result);

    // Keeps the accounts and works out every total and per-type list from them afresh.
    void setFlows(Accounts flows);
    // Adds the account's amounts into the first one of the same name (ignoring case), or
    // appends it when there is none.
    static void addFlow(const std::shared_ptr<ZAVFlowAccount>& account, Accounts& accounts);

    const Accounts& flows() const { return flows_; }
    double totalData() const { return totalData_; }
    double totalValidData() const { return totalValidData_; }
    double totalUsedData() const { return totalUsedData_; }

    double totalBdll() const { return buckets_[0].total; }
    double totalGnll() const { return buckets_[1].total; }
    double totalGjll() const { return buckets_[2].total; }
    double totalGnhmll() const { return buckets_[3].total; }
    double totalDx() const { return buckets_[4].total; }
    double totalYy() const { return buckets_[5].total; }
    double totalBdhmll() const { return buckets_[6].total; }

    double totalValidBdll() const { return buckets_[0].valid; }
    double totalValidGnll() const { return buckets_[1].valid; }
    double totalValidGjll() const { return buckets_[2].valid; }
    double totalValidGnhmll() const { return buckets_[3].valid; }
    double totalValidDx() const { return buckets_[4].valid; }
    double totalValidYy() const { return buckets_[5].valid; }
    double totalValidBdhmll() const { return buckets_[6].valid; }

    double totalUsedBdll() const { return buckets_[0].used; }
    double totalUsedGnll() const { return buckets_[1].used; }
    double totalUsedGjll() const { return buckets_[2].used; }
    double totalUsedGnhmll() const { return buckets_[3].used; }
    double totalUsedDx() const { return buckets_[4].used; }
    double totalUsedYy() const { return buckets_[5].used; }
    double totalUsedBdhmll() const { return buckets_[6].used; }

    const Accounts& bdllList() const { return buckets_[0].list; }
    const Accounts& gnllList() const { return buckets_[1].list; }
    const Accounts& gjllList() const { return buckets_[2].list; }
    const Accounts& gnhmllList() const { return buckets_[3].list; }
    const Accounts& dxList() const { return buckets_[4].list; }
    const Accounts& yyList() const { return buckets_[5].list; }
    const Accounts& bdhmllList() const { return buckets_[6].list; }
    void setBdllList(Accounts list) { buckets_[0].list = std::move(list); }
    void setGnllList(Accounts list) { buckets_[1].list = std::move(list); }
    void setGjllList(Accounts list) { buckets_[2].list = std::move(list); }
    void setGnhmllList(Accounts list) { buckets_[3].list = std::move(list); }
    void setDxList(Accounts list) { buckets_[4].list = std::move(list); }
    void setYyList(Accounts list) { buckets_[5].list = std::move(list); }
    void setBdhmllList(Accounts list) { buckets_[6].list = std::move(list); }

private:
    // The sums and merged accounts of one flow type.
    struct Bucket {
        double total = 0;
        double valid = 0;
        double used = 0;
        Accounts list;
    };

    Accounts flows_;
    double totalData_ = 0;
    double totalValidData_ = 0;
    double totalUsedData_ = 0;
    std::array<Bucket, 7> buckets_;
};
