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

// Set once this thread's cached zone is gone, as the thread or the process ends (a log written
// at exit still needs a local date); a bool has no destructor, so it can still be read then.
thread_local bool zoneCacheGone = false;

struct ZoneCache {
    ~ZoneCache() { zoneCacheGone = true; }

    std::string name;
    std::unique_ptr<icu::TimeZone> zone;
};

// The zone's offset in milliseconds at the instant. The zone is made again only when this thread
// asks for another name: making one costs far more than reading an offset from it, which every
// local date needs.
int64_t offsetMilliseconds(const std::string& name, double millisecondsSince1970)
{
    std::unique_ptr<icu::TimeZone> made;
    const icu::TimeZone* zone = nullptr;
    if (zoneCacheGone) {
        made = icuZone(name);
        zone = made.get();
    } else {
        thread_local ZoneCache cache;
        if (!cache.zone || cache.name != name) {
            cache.zone = icuZone(name);
            cache.name = name;
        }
        zone = cache.zone.get();
    }
    UErrorCode status = U_ZERO_ERROR;
    int32_t rawOffset = 0;
    int32_t daylightOffset = 0;
    zone->getOffset(millisecondsSince1970, false, rawOffset, daylightOffset, status);
    return U_FAILURE(status) ? 0 : int64_t(rawOffset) + daylightOffset;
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
    return offsetMilliseconds(name_, date.timeIntervalSince1970() * 1000.0) / 1000;
}
