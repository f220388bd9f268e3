/*
 * A plain record of one data gift received from another user, filled only through its setters,
 * since it has no reader of its own. Whatever builds it sets each field it knows: the texts stay
 * unset until then, the amount starts at 0 and the flow type at null.
 */
#pragma once

#include "core/model/ZAVFlowType.h"
#include "platform/foundation/NSObject.h"

#include <memory>
#include <optional>
#include <string>

// A gift of data received from another user: who gave it, how much, of which type and when.
class ZAVReceivedData : public NSObject {
public:
    const std::optional<std::string>& content() const { return content_; }
    void setContent(std::optional<std::string> content) { content_ = std::move(content); }
    // The amount received, in KB.
    double flowNumber() const { return flowNumber_; }
    void setFlowNumber(double flowNumber) { flowNumber_ = flowNumber; }
    // The type object is shared with the caller, not owned alone, so changes made to it elsewhere
    // show here too.
    const std::shared_ptr<ZAVFlowType>& flowType() const { return flowType_; }
    void setFlowType(std::shared_ptr<ZAVFlowType> flowType) { flowType_ = std::move(flowType); }
    const std::optional<std::string>& giverHead() const { return giverHead_; }
    void setGiverHead(std::optional<std::string> giverHead) { giverHead_ = std::move(giverHead); }
    const std::optional<std::string>& giverId() const { return giverId_; }
    void setGiverId(std::optional<std::string> giverId) { giverId_ = std::move(giverId); }
    const std::optional<std::string>& giverName() const { return giverName_; }
    void setGiverName(std::optional<std::string> giverName) { giverName_ = std::move(giverName); }
    const std::optional<std::string>& time() const { return time_; }
    void setTime(std::optional<std::string> time) { time_ = std::move(time); }

private:
    std::optional<std::string> content_;
    double flowNumber_ = 0;
    // Null until set, so a reader of flowType must check it before use.
    std::shared_ptr<ZAVFlowType> flowType_;
    std::optional<std::string> giverHead_;
    std::optional<std::string> giverId_;
    std::optional<std::string> giverName_;
    std::optional<std::string> time_;
};
