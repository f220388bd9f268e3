#pragma once

#include "core/model/ZAVRedPaperDetial.h"
#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One red packet of the user's sent or received list, with its grabs once they were asked for.
class ZAVRedPaper : public NSObject {
public:
    using Detials = std::vector<std::shared_ptr<ZAVRedPaperDetial>>;

    // Packet states.
    static constexpr int32_t kStateGrabbed = 0;
    static constexpr int32_t kStateOpen = 1;
    static constexpr int32_t kStateExpired = 2;

    // Reads one element of a packet-records reply.
    static std::shared_ptr<ZAVRedPaper> fromJSON(const nlohmann::json& element);

    // The packet identifier, sent back as "lucky_serial".
    const std::optional<std::string>& lid() const { return lid_; }
    void setLid(std::optional<std::string> lid) { lid_ = std::move(lid); }
    bool isSend() const { return isSend_; }
    void setIsSend(bool isSend) { isSend_ = isSend; }
    int32_t state() const { return state_; }
    void setState(int32_t state) { state_ = state; }
    // The sender's name.
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> name) { name_ = std::move(name); }
    const std::optional<std::string>& picUrl() const { return picUrl_; }
    void setPicUrl(std::optional<std::string> picUrl) { picUrl_ = std::move(picUrl); }
    // The data of the whole packet, in KB.
    double totalFlow() const { return totalFlow_; }
    void setTotalFlow(double totalFlow) { totalFlow_ = totalFlow; }
    const std::optional<std::string>& message() const { return message_; }
    void setMessage(std::optional<std::string> message) { message_ = std::move(message); }
    int32_t totalNum() const { return totalNum_; }
    void setTotalNum(int32_t totalNum) { totalNum_ = totalNum; }
    int32_t receiveNum() const { return receiveNum_; }
    void setReceiveNum(int32_t receiveNum) { receiveNum_ = receiveNum; }
    const std::optional<std::string>& time() const { return time_; }
    void setTime(std::optional<std::string> time) { time_ = std::move(time); }
    double flowChange() const { return flowChange_; }
    void setFlowChange(double flowChange) { flowChange_ = flowChange; }
    // None until the packet's grabs were read.
    const std::optional<Detials>& redPaperDetialsList() const { return redPaperDetialsList_; }
    void setRedPaperDetialsList(std::optional<Detials> list) { redPaperDetialsList_ = std::move(list); }

protected:
    // The members that a packet waiting to be grabbed shares with a listed one.
    void readCommonMembers(const nlohmann::json& element);

private:
    std::optional<std::string> lid_;
    bool isSend_ = false;
    int32_t state_ = 0;
    std::optional<std::string> name_;
    std::optional<std::string> picUrl_;
    double totalFlow_ = 0;
    std::optional<std::string> message_;
    int32_t totalNum_ = 0;
    int32_t receiveNum_ = 0;
    std::optional<std::string> time_;
    double flowChange_ = 0;
    std::optional<Detials> redPaperDetialsList_;
};
