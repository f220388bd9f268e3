#pragma once

#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The logged-in user as the service returns it: session, phone, product instance, profile,
// trade-password and automatic-transfer flags, last month's transfer and a gift granted by a
// service rule.
class ZAVLoginInfo : public NSObject {
public:
    // Reads a login reply's "result". Without `withRuleFields` the last four fields (the rule
    // result, flag, name and value) are not read. Anything but an object gives an empty record.
    static std::shared_ptr<ZAVLoginInfo> fromJSON(const nlohmann::json& result, bool withRuleFields = true);

    const std::optional<std::string>& event_session() const { return event_session_; }
    void setEvent_session(std::optional<std::string> value) { event_session_ = std::move(value); }
    // The full address of the user's avatar.
    const std::optional<std::string>& head_image() const { return head_image_; }
    void setHead_image(std::optional<std::string> value) { head_image_ = std::move(value); }
    const std::optional<std::string>& phone() const { return phone_; }
    void setPhone(std::optional<std::string> value) { phone_ = std::move(value); }
    const std::optional<std::string>& nickName() const { return nickName_; }
    void setNickName(std::optional<std::string> value) { nickName_ = std::move(value); }
    const std::optional<std::string>& prd_inst_id() const { return prd_inst_id_; }
    void setPrd_inst_id(std::optional<std::string> value) { prd_inst_id_ = std::move(value); }
    const std::optional<std::string>& userId() const { return userId_; }
    void setUserId(std::optional<std::string> value) { userId_ = std::move(value); }
    // Last month's left-over data was moved into the bank at this login.
    bool transFlag() const { return transFlag_; }
    void setTransFlag(bool value) { transFlag_ = value; }
    // That amount, in KB.
    double transTotal() const { return transTotal_; }
    void setTransTotal(double value) { transTotal_ = value; }
    int32_t isPrepay() const { return isPrepay_; }
    void setIsPrepay(int32_t value) { isPrepay_ = value; }
    bool isTranspwd() const { return isTranspwd_; }
    void setIsTranspwd(bool value) { isTranspwd_ = value; }
    bool autotrans() const { return autotrans_; }
    void setAutotrans(bool value) { autotrans_ = value; }
    bool ruleResult() const { return ruleResult_; }
    void setRuleResult(bool value) { ruleResult_ = value; }
    // A gift was granted by a service rule.
    bool ruleFlag() const { return ruleFlag_; }
    void setRuleFlag(bool value) { ruleFlag_ = value; }
    const std::optional<std::string>& ruleName() const { return ruleName_; }
    void setRuleName(std::optional<std::string> value) { ruleName_ = std::move(value); }
    // The gift's amount, in KB.
    double ruleValue() const { return ruleValue_; }
    void setRuleValue(double value) { ruleValue_ = value; }

private:
    std::optional<std::string> event_session_;
    std::optional<std::string> head_image_;
    std::optional<std::string> phone_;
    std::optional<std::string> nickName_;
    std::optional<std::string> prd_inst_id_;
    std::optional<std::string> userId_;
    bool transFlag_ = false;
    double transTotal_ = 0;
    int32_t isPrepay_ = 0;
    bool isTranspwd_ = false;
    bool autotrans_ = false;
    bool ruleResult_ = false;
    bool ruleFlag_ = false;
    std::optional<std::string> ruleName_;
    double ruleValue_ = 0;
};
