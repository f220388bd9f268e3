#pragma once

#include "core/model/ZAVFlowType.h"
#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>

// One usable-data account of the month: its whole amount and the part already used, in KB.
class ZAVFlowAccount : public NSObject {
public:
    // Reads one element of a usable-data reply.
    static std::shared_ptr<ZAVFlowAccount> fromJSON(const nlohmann::json& element);

    const std::shared_ptr<ZAVFlowType>& type() const { return type_; }
    void setType(std::shared_ptr<ZAVFlowType> type) { type_ = std::move(type); }
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> name) { name_ = std::move(name); }
    double available() const { return available_; }
    void setAvailable(double available) { available_ = available; }
    double useable() const { return useable_; }
    void setUseable(double useable) { useable_ = useable; }

private:
    std::shared_ptr<ZAVFlowType> type_;
    std::optional<std::string> name_;
    double available_ = 0;
    double useable_ = 0;
};
