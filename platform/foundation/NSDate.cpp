/*
 * Dates are plain seconds since 1970: adding shifts the count, a difference subtracts, and date()
 * reads PlatformClock.
 */
#include "platform/foundation/NSDate.h"

#include "platform/foundation/PlatformClock.h"

NSDate NSDate::date()
{
    return NSDate(kovaline::PlatformClock::now());
}

NSDate NSDate::dateWithTimeIntervalSince1970(double seconds)
{
    return NSDate(seconds);
}

NSDate NSDate::dateByAddingTimeInterval(double seconds) const
{
    return NSDate(seconds_ + seconds);
}

double NSDate::timeIntervalSinceDate(const NSDate& other) const
{
    // Positive when this date is the later one.
    return seconds_ - other.seconds_;
}
