#include "core/model/ZAVFlowBank.h"

#include "core/model/JsonValue.h"
#include "platform/foundation/NSDate.h"
#include "shared_utils/foundation/SUDateUtils.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <string>

using kovaline::JsonValue;

namespace {

std::atomic<uint64_t> endTimeComparisonCount = 0;

}

std::shared_ptr<ZAVFlowBank> ZAVFlowBank::fromJSON(const nlohmann::json& result)
{
    auto bank = std::make_shared<ZAVFlowBank>();
    bank->setTime(JsonValue::longLong(result, "time"));
    bank->setGiving(JsonValue::number(result, "giving"));
    bank->setGiven(JsonValue::number(result, "given"));
    bank->setTotalPreSend(JsonValue::number(result, "total_pre_send"));
    const auto* list = JsonValue::member(result, "list");
    bank->setList(list ? JsonValue::records<ZAVFlowBankDetail>(*list) : Details {});
    return bank;
}

void ZAVFlowBank::setList(Details list)
{
    list_ = std::move(list);
    totalData_ = 0;
    buckets_ = {};
    if (list_.empty())
        return;
    const int64_t threshold = firstDayOfNextMonth();
    for (const auto& detail : list_) {
        totalData_ += detail->flow_number();
        const auto index = ZAVFlowType::indexInAllFlowTypes(detail->type());
        if (!index)
            continue;
        Bucket& bucket = buckets_[*index];
        bucket.total += detail->flow_number();
        if (detail->endTime() < threshold)
            bucket.dq += detail->flow_number();
        if (detail->can_present())
            bucket.present += detail->flow_number();
        bucket.list.push_back(detail);
    }
    // A stable sort orders each list as inserting every entry by `addDetail` would, in n log n:
    // a bank may hold tens of thousands of entries.
    uint64_t compared = 0;
    for (Bucket& bucket : buckets_) {
        std::stable_sort(bucket.list.begin(), bucket.list.end(), [&compared](const auto& a, const auto& b) {
            ++compared;
            return a->endTime() < b->endTime();
        });
    }
    endTimeComparisonCount += compared;
}

void ZAVFlowBank::addDetail(const std::shared_ptr<ZAVFlowBankDetail>& detail, Details& list)
{
    uint64_t compared = 0;
    const auto later = std::find_if(list.begin(), list.end(), [&](const auto& other) {
        ++compared;
        return other->endTime() > detail->endTime();
    });
    endTimeComparisonCount += compared;
    list.insert(later, detail);
}

uint64_t ZAVFlowBank::endTimeComparisons()
{
    return endTimeComparisonCount.load();
}

void ZAVFlowBank::reduceData(double kFlow, const std::shared_ptr<ZAVFlowType>& type)
{
    const auto index = ZAVFlowType::indexInAllFlowTypes(type);
    if (!index)
        return;
    // A draw may take more than the type's giftable part (and a take-all draw the whole type):
    // each amount falls by at most what it holds, so none shows below zero.
    auto lower = [kFlow](double& amount) { amount -= std::clamp(kFlow, 0.0, std::max(amount, 0.0)); };
    lower(buckets_[*index].total);
    lower(buckets_[*index].present);
    lower(totalData_);
}

int64_t ZAVFlowBank::firstDayOfNextMonth()
{
    // The year and month in the system time zone, read without a date formatter: switching the
    // shared formatter's pattern rebuilds it, which cost ten times the parse of a bank.
    const auto local = static_cast<std::time_t>(SUDateUtils::getCurrentZoneTime(NSDate::date()));
    std::tm fields {};
    gmtime_r(&local, &fields);
    int64_t year = fields.tm_year + 1900;
    int64_t month = fields.tm_mon + 1;
    if (month > 11) {
        month = 1;
        ++year;
    } else {
        ++month;
    }
    return (year * 100 + month) * 100 + 1;
}
