#pragma once

#include "core/model/ZAVFlowType.h"
#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>

// One entry of the data bank: an amount of one flow type with its validity dates (yyyyMMdd)
// and whether it may be given away.
class ZAVFlowBankDetail : public NSObject {
public:
    // Reads one element of a bank reply's "list"; the three flags come inverted on the wire
    // (0 means yes, and a missing flag reads as 0).
    static std::shared_ptr<ZAVFlowBankDetail> fromJSON(const nlohmann::json& element);

    // None when the reply named a type that does not exist.
    const std::shared_ptr<ZAVFlowType>& type() const { return type_; }
    void setType(std::shared_ptr<ZAVFlowType> type) { type_ = std::move(type); }
    double flow_number() const { return flow_number_; }
    void setFlow_number(double flowNumber) { flow_number_ = flowNumber; }
    int64_t startTime() const { return startTime_; }
    void setStartTime(int64_t startTime) { startTime_ = startTime; }
    int64_t endTime() const { return endTime_; }
    // Also sets `endMonth`.
    void setEndTime(int64_t endTime);
    bool can_present() const { return can_present_; }
    void setCan_present(bool canPresent) { can_present_ = canPresent; }
    bool can_exchange() const { return can_exchange_; }
    void setCan_exchange(bool canExchange) { can_exchange_ = canExchange; }
    bool can_transfer() const { return can_transfer_; }
    void setCan_transfer(bool canTransfer) { can_transfer_ = canTransfer; }
    // The month of `endTime`.
    int32_t endMonth() const { return endMonth_; }

private:
    std::shared_ptr<ZAVFlowType> type_;
    double flow_number_ = 0;
    int64_t startTime_ = 0;
    int64_t endTime_ = 0;
    bool can_present_ = false;
    bool can_exchange_ = false;
    bool can_transfer_ = false;
    int32_t endMonth_ = 0;
};
