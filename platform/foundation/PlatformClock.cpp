#include "platform/foundation/PlatformClock.h"

#include <atomic>
#include <chrono>

namespace kovaline {
namespace {

constexpr double kVirtualMonotonicStart = 1000.0;

std::atomic<bool> virtualMode { false };
std::atomic<double> virtualEpoch { 0 };
// Virtual time passed since the clock was set: kept small, so that the many short steps of a long
// run add up without the rounding that sums of large epoch values would bring.
std::atomic<double> virtualElapsed { 0 };

}

double PlatformClock::now()
{
    if (virtualMode)
        return virtualEpoch + virtualElapsed;
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

double PlatformClock::monotonic()
{
    if (virtualMode)
        return kVirtualMonotonicStart + virtualElapsed;
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

void PlatformClock::setVirtual(double epochSeconds)
{
    virtualEpoch = epochSeconds;
    virtualElapsed = 0;
    virtualMode = true;
}

void PlatformClock::setReal()
{
    virtualMode = false;
}

void PlatformClock::setVirtualEpoch(double epochSeconds)
{
    virtualEpoch = epochSeconds;
}

bool PlatformClock::isVirtual()
{
    return virtualMode;
}

void PlatformClock::advance(double seconds)
{
    if (!virtualMode || seconds <= 0)
        return;
    virtualElapsed = virtualElapsed + seconds;
}

}
