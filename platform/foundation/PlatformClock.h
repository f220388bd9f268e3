#pragma once

namespace kovaline {

// The one source of time: real, or virtual in tests, where only the run loop's driver moves it.
class PlatformClock {
public:
    // Seconds since 1970: what NSDate reads.
    static double now();
    // Seconds on a clock that never goes back: what timers are scheduled on.
    static double monotonic();

    static void setVirtual(double epochSeconds);
    static void setReal();
    // Sets the virtual wall clock as a person setting the device's time does; the monotonic
    // clock, and so every timer, keeps its course.
    static void setVirtualEpoch(double epochSeconds);
    static bool isVirtual();
    // Moves virtual time forward; does nothing on the real clock.
    static void advance(double seconds);
};

}
