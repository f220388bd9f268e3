#pragma once

#include "platform/foundation/NSObject.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

// The answer of the phone check: whether a number belongs to the operator and whether it is
// already registered with the service.
class ZAVCheckPhoneResult : public NSObject {
public:
    // Reads a phone-check reply's "result"; anything but an object leaves both flags NO.
    static std::shared_ptr<ZAVCheckPhoneResult> fromJSON(const nlohmann::json& result);

    bool isEffective() const { return isEffective_; }
    void setIsEffective(bool isEffective) { isEffective_ = isEffective; }
    bool isFluxUser() const { return isFluxUser_; }
    void setIsFluxUser(bool isFluxUser) { isFluxUser_ = isFluxUser; }

private:
    bool isEffective_ = false;
    bool isFluxUser_ = false;
};
