#pragma once

#include "platform/foundation/NSDate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// A time zone by its identifier ("UTC", "Asia/Shanghai"). The device's zone is UTC unless
// KOVALINE_TIMEZONE names another; tests set it with `setSystemTimeZone`.
class NSTimeZone {
public:
    static NSTimeZone systemTimeZone();
    static void setSystemTimeZone(const NSTimeZone& timeZone);
    // Nothing for an identifier the time-zone data does not know.
    static std::optional<NSTimeZone> timeZoneWithName(const std::string& name);

    const std::string& name() const { return name_; }
    // The zone's offset from GMT at that instant, daylight saving included.
    int64_t secondsFromGMTForDate(const NSDate& date) const;

    bool operator==(const NSTimeZone&) const = default;

private:
    explicit NSTimeZone(std::string name) : name_(std::move(name)) { }

    std::string name_;
};
