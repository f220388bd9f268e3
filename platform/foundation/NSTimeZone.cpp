#include "platform/foundation/NSTimeZone.h"

#include "platform/foundation/LocalTimeSettings.h"
#include "platform/foundation/SharedInstances.h"

#include <unicode/timezone.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace {

constexpr const char* kDefaultZone = "UTC";

std::unique_ptr<icu::TimeZone> icuZone(const std::string& name)
{
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name)));
}

// The zone of the name, made again only when this thread asks for another name: making one
// costs far more than reading an offset from it, which every local date needs.
const icu::TimeZone& lastZone(const std::string& name)
{
    thread_local std::string lastName;
    thread_local std::unique_ptr<icu::TimeZone> last;
    if (!last || lastName != name) {
        last = icuZone(name);
        lastName = name;
    }
    return *last;
}

bool isKnown(const icu::TimeZone& zone)
{
    icu::UnicodeString id;
    return zone.getID(id) != icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID);
}

// The device's setting; a fresh one for every test.
struct SystemTimeZoneSetting {
    ~SystemTimeZoneSetting() { kovaline::LocalTimeSettings::changed(); }

    std::mutex mutex;
    std::optional<std::string> name;
};

std::string initialZoneName()
{
    const char* fromEnvironment = std::getenv("KOVALINE_TIMEZONE");
    if (fromEnvironment && *fromEnvironment && isKnown(*icuZone(fromEnvironment)))
        return fromEnvironment;
    return kDefaultZone;
}

}

NSTimeZone NSTimeZone::systemTimeZone()
{
    const auto setting = kovaline::sharedInstance<SystemTimeZoneSetting>();
    std::lock_guard lock(setting->mutex);
    if (!setting->name)
        setting->name = initialZoneName();
    return NSTimeZone(*setting->name);
}

void NSTimeZone::setSystemTimeZone(const NSTimeZone& timeZone)
{
    const auto setting = kovaline::sharedInstance<SystemTimeZoneSetting>();
    {
        std::lock_guard lock(setting->mutex);
        setting->name = timeZone.name_;
    }
    kovaline::LocalTimeSettings::changed();
}

std::optional<NSTimeZone> NSTimeZone::timeZoneWithName(const std::string& name)
{
    if (!isKnown(*icuZone(name)))
        return std::nullopt;
    return NSTimeZone(name);
}

int64_t NSTimeZone::secondsFromGMTForDate(const NSDate& date) const
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t rawOffset = 0;
    int32_t daylightOffset = 0;
    lastZone(name_).getOffset(date.timeIntervalSince1970() * 1000.0, false, rawOffset, daylightOffset, status);
    if (U_FAILURE(status))
        return 0;
    return (int64_t(rawOffset) + daylightOffset) / 1000;
}
