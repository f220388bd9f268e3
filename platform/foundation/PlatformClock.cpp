#include "platform/foundation/PlatformClock.h"

#include <atomic>
#include <chrono>

namespace kovaline {
namespace {

std::atomic<bool> virtualMode { false };
std::atomic<double> virtualEpoch { 0 };
std::atomic<double> virtualMonotonic { 0 };

}

double PlatformClock::now()
{
    if (virtualMode)
        return virtualEpoch;
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

double PlatformClock::monotonic()
{
    if (virtualMode)
        return virtualMonotonic;
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

void PlatformClock::setVirtual(double epochSeconds)
{
    virtualEpoch = epochSeconds;
    virtualMonotonic = 1000.0;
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
    virtualEpoch = virtualEpoch + seconds;
    virtualMonotonic = virtualMonotonic + seconds;
}

}
