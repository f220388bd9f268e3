#pragma once

#include "core/model/ZAVFlowBankDetail.h"
#include "core/model/ZAVFlowType.h"
#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The data bank: data carried over, received or won, with its entries and, worked out when the
// entries are set, per-type totals, the part ending before next month ("dq") and the part that
// may be given away ("present"). Amounts are kilobytes.
class ZAVFlowBank : public NSObject {
public:
    using Details = std::vector<std::shared_ptr<ZAVFlowBankDetail>>;

    // Reads a bank reply's "result"; anything but an object gives an empty bank.
    static std::shared_ptr<ZAVFlowBank> fromJSON(const nlohmann::json& result);

    // Keeps the entries and works out every total and per-type list from them afresh.
    void setList(Details list);
    // Inserts the entry before the first one that ends later, so lists ascend by `endTime`.
    static void addDetail(const std::shared_ptr<ZAVFlowBankDetail>& detail, Details& list);
    // How many times two entries' `endTime`s were compared to order a list, over all banks: tests
    // of large banks count them.
    static uint64_t endTimeComparisons();
    // Lowers the type's total, its giftable part and `totalData` after a spend, each by at most
    // what it holds, so none falls below zero; a type that is none of the seven changes nothing.
    void reduceData(double kFlow, const std::shared_ptr<ZAVFlowType>& type);

    int64_t time() const { return time_; }
    void setTime(int64_t time) { time_ = time; }
    double giving() const { return giving_; }
    void setGiving(double giving) { giving_ = giving; }
    double given() const { return given_; }
    void setGiven(double given) { given_ = given; }
    double remaining() const { return remaining_; }
    void setRemaining(double remaining) { remaining_ = remaining; }
    double totalPreSend() const { return totalPreSend_; }
    void setTotalPreSend(double totalPreSend) { totalPreSend_ = totalPreSend; }
    const Details& list() const { return list_; }
    double totalData() const { return totalData_; }

    double totalBdll() const { return buckets_[0].total; }
    double totalGnll() const { return buckets_[1].total; }
    double totalGjll() const { return buckets_[2].total; }
    double totalGnhmll() const { return buckets_[3].total; }
    double totalDx() const { return buckets_[4].total; }
    double totalYy() const { return buckets_[5].total; }
    double totalBdhmll() const { return buckets_[6].total; }

    double dqBdll() const { return buckets_[0].dq; }
    double dqGnll() const { return buckets_[1].dq; }
    double dqGjll() const { return buckets_[2].dq; }
    double dqGnhmll() const { return buckets_[3].dq; }
    double dqDx() const { return buckets_[4].dq; }
    double dqYy() const { return buckets_[5].dq; }
    double dqBdhmll() const { return buckets_[6].dq; }

    double presentBdll() const { return buckets_[0].present; }
    double presentGnll() const { return buckets_[1].present; }
    double presentGjll() const { return buckets_[2].present; }
    double presentGnhmll() const { return buckets_[3].present; }
    double presentDx() const { return buckets_[4].present; }
    double presentYy() const { return buckets_[5].present; }
    double presentBdhmll() const { return buckets_[6].present; }

    const Details& bdllList() const { return buckets_[0].list; }
    const Details& gnllList() const { return buckets_[1].list; }
    const Details& gjllList() const { return buckets_[2].list; }
    const Details& gnhmllList() const { return buckets_[3].list; }
    const Details& dxList() const { return buckets_[4].list; }
    const Details& yyList() const { return buckets_[5].list; }
    const Details& bdhmllList() const { return buckets_[6].list; }
    void setBdllList(Details list) { buckets_[0].list = std::move(list); }
    void setGnllList(Details list) { buckets_[1].list = std::move(list); }
    void setGjllList(Details list) { buckets_[2].list = std::move(list); }
    void setGnhmllList(Details list) { buckets_[3].list = std::move(list); }
    void setDxList(Details list) { buckets_[4].list = std::move(list); }
    void setYyList(Details list) { buckets_[5].list = std::move(list); }
    void setBdhmllList(Details list) { buckets_[6].list = std::move(list); }

private:
    // The totals and entries of one flow type.
    struct Bucket {
        double total = 0;
        double dq = 0;
        double present = 0;
        Details list;
    };

    // The first day of next month as yyyyMMdd, in the device's time zone.
    static int64_t firstDayOfNextMonth();

    int64_t time_ = 0;
    double giving_ = 0;
    double given_ = 0;
    double remaining_ = 0;
    double totalPreSend_ = 0;
    Details list_;
    double totalData_ = 0;
    std::array<Bucket, 7> buckets_;
};
