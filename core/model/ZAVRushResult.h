#pragma once

#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>

// The outcome of grabbing a red packet.
class ZAVRushResult : public NSObject {
public:
    // Reads a grab reply's "result"; anything but an object gives an empty result.
    static std::shared_ptr<ZAVRushResult> fromJSON(const nlohmann::json& result);

    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> message) { message_ = std::move(message); }
    const std::optional<std::string>& responseId() const { return responseId_; }
    void setResponseId(std::optional<std::string> responseId) { responseId_ = std::move(responseId); }
    const std::optional<std::string>& responseTime() const { return responseTime_; }
    void setResponseTime(std::optional<std::string> responseTime) { responseTime_ = std::move(responseTime); }
    const std::optional<std::string>& luckySerial() const { return luckySerial_; }
    void setLuckySerial(std::optional<std::string> luckySerial) { luckySerial_ = std::move(luckySerial); }
    // The data the grab obtained, in KB.
    double luckyAmount() const { return luckyAmount_; }
    void setLuckyAmount(double luckyAmount) { luckyAmount_ = luckyAmount; }

private:
    std::optional<std::string> message_;
    std::optional<std::string> responseId_;
    std::optional<std::string> responseTime_;
    std::optional<std::string> luckySerial_;
    double luckyAmount_ = 0;
};
