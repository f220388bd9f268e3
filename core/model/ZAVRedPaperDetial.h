#pragma once

#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One grab of a red packet: who received how much, and whether they have said thank you.
class ZAVRedPaperDetial : public NSObject {
public:
    // Reads one element of a packet-details reply.
    static std::shared_ptr<ZAVRedPaperDetial> fromJSON(const nlohmann::json& element);

    const std::optional<std::string>& luckySerial() const { return luckySerial_; }
    void setLuckySerial(std::optional<std::string> luckySerial) { luckySerial_ = std::move(luckySerial); }
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> name) { name_ = std::move(name); }
    bool isUnread() const { return isUnread_; }
    void setIsUnread(bool isUnread) { isUnread_ = isUnread; }
    // 1 once the grabber has thanked the sender, else 0.
    int32_t isThank() const { return isThank_; }
    void setIsThank(int32_t isThank) { isThank_ = isThank; }
    const std::optional<std::string>& content() const { return content_; }
    void setContent(std::optional<std::string> content) { content_ = std::move(content); }
    const std::optional<std::string>& phone() const { return phone_; }
    void setPhone(std::optional<std::string> phone) { phone_ = std::move(phone); }
    const std::optional<std::string>& userPicUrl() const { return userPicUrl_; }
    void setUserPicUrl(std::optional<std::string> userPicUrl) { userPicUrl_ = std::move(userPicUrl); }
    // The data the grabber received, in KB.
    double flowNum() const { return flowNum_; }
    void setFlowNum(double flowNum) { flowNum_ = flowNum; }
    const std::optional<std::string>& time() const { return time_; }
    void setTime(std::optional<std::string> time) { time_ = std::move(time); }

private:
    std::optional<std::string> luckySerial_;
    std::optional<std::string> name_;
    bool isUnread_ = false;
    int32_t isThank_ = 0;
    std::optional<std::string> content_;
    std::optional<std::string> phone_;
    std::optional<std::string> userPicUrl_;
    double flowNum_ = 0;
    std::optional<std::string> time_;
};
