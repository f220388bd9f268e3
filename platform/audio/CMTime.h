#pragma once

#include <cstdint>

// A media time: a rational number of seconds (value / timescale) with flags that mark it
// valid or indefinite (the length of a live stream).
struct CMTime {
    int64_t value = 0;
    int32_t timescale = 0;
    uint32_t flags = 0;
};

// A stretch of media time: where it starts and how long it lasts.
struct CMTimeRange {
    CMTime start;
    CMTime duration;
};

constexpr uint32_t kCMTimeFlags_Valid = 1u << 0;
constexpr uint32_t kCMTimeFlags_Indefinite = 1u << 4;

extern const CMTime kCMTimeZero;
extern const CMTime kCMTimeInvalid;
extern const CMTime kCMTimeIndefinite;
extern const CMTimeRange kCMTimeRangeZero;

CMTime CMTimeMake(int64_t value, int32_t timescale);
CMTime CMTimeMakeWithSeconds(double seconds, int32_t preferredTimescale);
CMTimeRange CMTimeRangeMake(CMTime start, CMTime duration);
// Not a number for an invalid or indefinite time.
double CMTimeGetSeconds(CMTime time);
// Indefinite when either is; invalid when either is invalid.
CMTime CMTimeAdd(CMTime a, CMTime b);
bool CMTimeRangeEqual(const CMTimeRange& a, const CMTimeRange& b);
bool CMTIME_IS_VALID(CMTime time);
bool CMTIME_IS_INDEFINITE(CMTime time);
