/*
 * Builds and combines rational media times. A time counts as valid only with the valid flag set,
 * and as indefinite only with both flags, so an all-default CMTime is invalid. Sums of different
 * timescales are put on their least common multiple, falling back to seconds when that multiple
 * does not fit in 32 bits. Range equality compares value over timescale by cross-multiplication,
 * so equal times on different scales match.
 */
#include "platform/audio/CMTime.h"

#include <cmath>
#include <limits>
#include <numeric>

const CMTime kCMTimeZero = { 0, 1, kCMTimeFlags_Valid };
const CMTime kCMTimeInvalid = {};
const CMTime kCMTimeIndefinite = { 0, 0, kCMTimeFlags_Valid | kCMTimeFlags_Indefinite };
const CMTimeRange kCMTimeRangeZero = { kCMTimeZero, kCMTimeZero };

CMTime CMTimeMake(int64_t value, int32_t timescale)
{
    return { value, timescale, kCMTimeFlags_Valid };
}

CMTime CMTimeMakeWithSeconds(double seconds, int32_t preferredTimescale)
{
    if (std::isnan(seconds) || preferredTimescale <= 0)
        return kCMTimeInvalid;
    // Rounds to the nearest tick: 1.5 seconds at timescale 600 gives 900/600.
    return CMTimeMake(std::llround(seconds * preferredTimescale), preferredTimescale);
}

CMTimeRange CMTimeRangeMake(CMTime start, CMTime duration)
{
    return { start, duration };
}

bool CMTIME_IS_VALID(CMTime time)
{
    return (time.flags & kCMTimeFlags_Valid) != 0;
}

bool CMTIME_IS_INDEFINITE(CMTime time)
{
    return CMTIME_IS_VALID(time) && (time.flags & kCMTimeFlags_Indefinite) != 0;
}

double CMTimeGetSeconds(CMTime time)
{
    if (!CMTIME_IS_VALID(time) || CMTIME_IS_INDEFINITE(time) || time.timescale == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(time.value) / time.timescale;
}

CMTime CMTimeAdd(CMTime a, CMTime b)
{
    if (!CMTIME_IS_VALID(a) || !CMTIME_IS_VALID(b))
        return kCMTimeInvalid;
    if (CMTIME_IS_INDEFINITE(a) || CMTIME_IS_INDEFINITE(b))
        return kCMTimeIndefinite;
    if (a.timescale == b.timescale)
        return CMTimeMake(a.value + b.value, a.timescale);
    // Scales 2 and 3 give 6, so 1/2 + 1/3 becomes 3/6 + 2/6 = 5/6.
    const int64_t scale = std::lcm<int64_t>(a.timescale, b.timescale);
    if (scale > std::numeric_limits<int32_t>::max())
        return CMTimeMakeWithSeconds(CMTimeGetSeconds(a) + CMTimeGetSeconds(b), std::max(a.timescale, b.timescale));
    return CMTimeMake(a.value * (scale / a.timescale) + b.value * (scale / b.timescale), static_cast<int32_t>(scale));
}

namespace {

bool sameTime(CMTime a, CMTime b)
{
    if (CMTIME_IS_VALID(a) != CMTIME_IS_VALID(b) || CMTIME_IS_INDEFINITE(a) != CMTIME_IS_INDEFINITE(b))
        return false;
    // Two invalid times, or two indefinite ones, count as the same whatever their other fields
    // hold.
    if (!CMTIME_IS_VALID(a) || CMTIME_IS_INDEFINITE(a))
        return true;
    // 128-bit products keep value times timescale from overflowing; 1/2 equals 300/600 because
    // 1*600 == 300*2.
    return static_cast<__int128>(a.value) * b.timescale == static_cast<__int128>(b.value) * a.timescale;
}

}

bool CMTimeRangeEqual(const CMTimeRange& a, const CMTimeRange& b)
{
    return sameTime(a.start, b.start) && sameTime(a.duration, b.duration);
}
