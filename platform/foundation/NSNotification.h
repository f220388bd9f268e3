#pragma once

#include "platform/foundation/NSObject.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

// One notification as observers receive it: its name, the object that posted it and extra
// values.
class NSNotification {
public:
    NSNotification(std::string name, std::shared_ptr<NSObject> object, nlohmann::json userInfo)
        : name_(std::move(name)), object_(std::move(object)), userInfo_(std::move(userInfo))
    {
    }

    const std::string& name() const { return name_; }
    const std::shared_ptr<NSObject>& object() const { return object_; }
    const nlohmann::json& userInfo() const { return userInfo_; }

private:
    std::string name_;
    std::shared_ptr<NSObject> object_;
    nlohmann::json userInfo_;
};
