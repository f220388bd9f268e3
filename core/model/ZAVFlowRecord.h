#pragma once

#include "core/model/ZAVFlowType.h"
#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One movement of data into or out of the data bank. Its kind code gives a display name and,
// once the code, the other party's name and the amount have all been set, a one-line description.
class ZAVFlowRecord : public NSObject {
public:
    // Reads one element of a flow-records reply.
    static std::shared_ptr<ZAVFlowRecord> fromJSON(const nlohmann::json& element);

    int32_t poolResource() const { return poolResource_; }
    // Stores the code and its name, then rebuilds the description.
    void setPoolResource(int32_t poolResource);
    const std::string& poolResourceName() const { return poolResourceName_; }
    // None until all three of code, giver name and amount were set, and for kinds without one.
    const std::optional<std::string>& poolResourceDesc() const { return poolResourceDesc_; }

    const std::optional<std::string>& giverName() const { return giverName_; }
    // Stores the name (also none), then rebuilds the description.
    void setGiverName(std::optional<std::string> giverName);
    double flowNumber() const { return flowNumber_; }
    // Stores the amount in KB, then rebuilds the description.
    void setFlowNumber(double flowNumber);

    const std::optional<std::string>& giverId() const { return giverId_; }
    void setGiverId(std::optional<std::string> giverId) { giverId_ = std::move(giverId); }
    // The full address of the other party's picture.
    const std::optional<std::string>& giverHead() const { return giverHead_; }
    void setGiverHead(std::optional<std::string> giverHead) { giverHead_ = std::move(giverHead); }
    // The bank amount left after the movement, in KB.
    double restFlowNum() const { return restFlowNum_; }
    void setRestFlowNum(double restFlowNum) { restFlowNum_ = restFlowNum; }
    const std::shared_ptr<ZAVFlowType>& flowType() const { return flowType_; }
    void setFlowType(std::shared_ptr<ZAVFlowType> flowType) { flowType_ = std::move(flowType); }
    const std::optional<std::string>& content() const { return content_; }
    void setContent(std::optional<std::string> content) { content_ = std::move(content); }
    const std::optional<std::string>& time() const { return time_; }
    void setTime(std::optional<std::string> time) { time_ = std::move(time); }

private:
    void checkPoolResourceDesc();

    bool isLoadPoolRes_ = false;
    bool isLoadGiverName_ = false;
    bool isLoadFlowNumber_ = false;
    int32_t poolResource_ = 0;
    std::string poolResourceName_;
    std::optional<std::string> poolResourceDesc_;
    std::optional<std::string> giverId_;
    std::optional<std::string> giverName_;
    std::optional<std::string> giverHead_;
    double restFlowNum_ = 0;
    std::shared_ptr<ZAVFlowType> flowType_;
    double flowNumber_ = 0;
    std::optional<std::string> content_;
    std::optional<std::string> time_;
};
