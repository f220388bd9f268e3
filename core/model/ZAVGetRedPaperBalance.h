#pragma once

#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>

// Data that reached the user from another phone, as the periodic check reports it.
class ZAVGetRedPaperBalance : public NSObject {
public:
    // Reads one element of a check reply's "balance_list".
    static std::shared_ptr<ZAVGetRedPaperBalance> fromJSON(const nlohmann::json& element);

    // The data received, in KB.
    double flowChange() const { return flowChange_; }
    void setFlowChange(double flowChange) { flowChange_ = flowChange; }
    const std::optional<std::string>& othPhone() const { return othPhone_; }
    void setOthPhone(std::optional<std::string> othPhone) { othPhone_ = std::move(othPhone); }
    const std::optional<std::string>& channel() const { return channel_; }
    void setChannel(std::optional<std::string> channel) { channel_ = std::move(channel); }
    double chgBalance() const { return chgBalance_; }
    void setChgBalance(double chgBalance) { chgBalance_ = chgBalance; }

private:
    double flowChange_ = 0;
    std::optional<std::string> othPhone_;
    std::optional<std::string> channel_;
    double chgBalance_ = 0;
};
