/*
 * Formats and parses dates through two shared formatters: a general one whose format is set anew
 * on each call, and one fixed to "yyyy-MM-dd HH:mm:ss". The zone helpers move an instant by the
 * zone's offset from GMT. getDay then reads that shifted time as UTC fields, which gives the day
 * of the month in the local zone.
 */
#include "shared_utils/foundation/SUDateUtils.h"

#include "platform/foundation/SharedInstances.h"

#include <ctime>

namespace {

constexpr const char* kDateFormat = "yyyy-MM-dd";
constexpr const char* kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";

// Two distinct types give two separate shared instances, so setting the general formatter's format
// never changes the date-time one.
struct GeneralFormatter : NSDateFormatter { };

struct DateTimeFormatter : NSDateFormatter {
    DateTimeFormatter() { setDateFormat(kDateTimeFormat); }
};

}

std::shared_ptr<NSDateFormatter> SUDateUtils::getDateFormatter()
{
    return kovaline::sharedInstance<GeneralFormatter>();
}

std::shared_ptr<NSDateFormatter> SUDateUtils::getDefaultDateTimeFormatter()
{
    return kovaline::sharedInstance<DateTimeFormatter>();
}

std::string SUDateUtils::getDateString(const NSDate& date, const std::string& format)
{
    const auto formatter = getDateFormatter();
    // The format is set on every call because the formatter is shared; a direct caller of
    // getDateFormatter sees whatever format was set last.
    formatter->setDateFormat(format);
    return formatter->stringFromDate(date);
}

std::string SUDateUtils::getDateString(const NSDate& date)
{
    return getDateString(date, kDateFormat);
}

std::string SUDateUtils::getCurrentDateString()
{
    return getDateString(NSDate::date());
}

std::string SUDateUtils::getDateTimeString(const NSDate& date)
{
    return getDefaultDateTimeFormatter()->stringFromDate(date);
}

std::string SUDateUtils::getCurrentDateTimeString()
{
    return getDateTimeString(NSDate::date());
}

std::optional<NSDate> SUDateUtils::getDateFromString(const std::string& text, const std::string& format)
{
    const auto formatter = getDateFormatter();
    formatter->setDateFormat(format);
    return formatter->dateFromString(text);
}

std::optional<NSDate> SUDateUtils::getDateFromString(const std::string& text)
{
    return getDateFromString(text, kDateFormat);
}

std::optional<NSDate> SUDateUtils::getDateFromDateTimeString(const std::string& text)
{
    return getDefaultDateTimeFormatter()->dateFromString(text);
}

int64_t SUDateUtils::getDay(const std::optional<NSDate>& date)
{
    // A missing date gives 0, which no day of the month can be.
    if (!date)
        return 0;
    // Example: at 23:30 UTC in a zone eight hours ahead, the 28800-second shift gives 07:30, so
    // gmtime reports the next day, which is the local day.
    const auto local = static_cast<std::time_t>(getCurrentZoneTime(*date));
    std::tm fields {};
    gmtime_r(&local, &fields);
    return fields.tm_mday;
}

NSDate SUDateUtils::getZoneDate(const NSDate& date, const NSTimeZone& zone)
{
    // The offset is taken for this particular date, so daylight saving in effect at that instant
    // is included.
    return date.dateByAddingTimeInterval(static_cast<double>(zone.secondsFromGMTForDate(date)));
}

NSDate SUDateUtils::getCurrentZoneDate(const NSDate& date)
{
    return getZoneDate(date, NSTimeZone::systemTimeZone());
}

double SUDateUtils::getCurrentZoneTime(const NSDate& date)
{
    return getCurrentZoneDate(date).timeIntervalSince1970();
}
