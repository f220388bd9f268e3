#pragma once

#include "core/model/ZAVFlowType.h"
#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>

// One item of last month's left-over data, as the service reports it when it moves to the bank.
class ZAVLastMonth : public NSObject {
public:
    // Reads one element of a transfer reply.
    static std::shared_ptr<ZAVLastMonth> fromJSON(const nlohmann::json& element);

    const std::shared_ptr<ZAVFlowType>& type() const { return type_; }
    void setType(std::shared_ptr<ZAVFlowType> type) { type_ = std::move(type); }
    int64_t flow_number() const { return flow_number_; }
    void setFlow_number(int64_t flowNumber) { flow_number_ = flowNumber; }
    int64_t time() const { return time_; }
    void setTime(int64_t time) { time_ = time; }

private:
    std::shared_ptr<ZAVFlowType> type_;
    int64_t flow_number_ = 0;
    int64_t time_ = 0;
};
