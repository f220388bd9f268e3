#pragma once

#include <compare>

// An instant: seconds since 1 January 1970 UTC. `date()` reads the platform clock, so tests
// that run on virtual time get virtual dates.
class NSDate {
public:
    static NSDate date();
    static NSDate dateWithTimeIntervalSince1970(double seconds);

    double timeIntervalSince1970() const { return seconds_; }
    NSDate dateByAddingTimeInterval(double seconds) const;
    double timeIntervalSinceDate(const NSDate& other) const;

    auto operator<=>(const NSDate&) const = default;

private:
    explicit NSDate(double seconds) : seconds_(seconds) { }

    double seconds_ = 0;
};
