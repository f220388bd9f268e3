#pragma once

#include "platform/foundation/NSDate.h"
#include "platform/foundation/NSDateFormatter.h"
#include "platform/foundation/NSTimeZone.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Date texts through two shared formatters in the device's time zone: a general one whose
// pattern each call replaces (main thread only), and a fixed "yyyy-MM-dd HH:mm:ss" one that any
// thread may use (the logger's).
class SUDateUtils {
public:
    static std::shared_ptr<NSDateFormatter> getDateFormatter();
    static std::shared_ptr<NSDateFormatter> getDefaultDateTimeFormatter();

    static std::string getDateString(const NSDate& date, const std::string& format);
    static std::string getDateString(const NSDate& date);
    static std::string getCurrentDateString();
    static std::string getDateTimeString(const NSDate& date);
    static std::string getCurrentDateTimeString();

    // Nothing when the text does not match the pattern.
    static std::optional<NSDate> getDateFromString(const std::string& text, const std::string& format);
    static std::optional<NSDate> getDateFromString(const std::string& text);
    static std::optional<NSDate> getDateFromDateTimeString(const std::string& text);

    // Day of the month in the device's time zone; 0 for no date.
    static int64_t getDay(const std::optional<NSDate>& date);

    // The date moved forward by the zone's offset from GMT at that date.
    static NSDate getZoneDate(const NSDate& date, const NSTimeZone& zone);
    static NSDate getCurrentZoneDate(const NSDate& date);
    static double getCurrentZoneTime(const NSDate& date);
};
