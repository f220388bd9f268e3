#pragma once

#include "platform/foundation/NSDate.h"
#include "platform/foundation/NSLocale.h"
#include "platform/foundation/NSTimeZone.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

// Dates to texts and back with a pattern such as "yyyy-MM-dd HH:mm:ss". Without an explicit
// time zone or locale it follows the device's current ones. Parsing is strict: a text that
// does not match the whole pattern, or names a month 13, gives nothing. Safe to share between
// threads.
class NSDateFormatter {
public:
    NSDateFormatter();
    ~NSDateFormatter();

    void setDateFormat(const std::string& pattern);
    std::string dateFormat() const;
    void setTimeZone(const NSTimeZone& timeZone);
    void setLocale(const NSLocale& locale);

    std::string stringFromDate(const NSDate& date) const;
    std::optional<NSDate> dateFromString(const std::string& text) const;

private:
    struct Engine;
    Engine& engine() const;

    mutable std::mutex mutex_;
    std::string pattern_;
    std::optional<NSTimeZone> timeZone_;
    std::optional<NSLocale> locale_;
    mutable std::unique_ptr<Engine> engine_;
};
