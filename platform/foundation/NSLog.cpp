/*
 * Writes each message as one line on standard error, stamped with the platform clock's time and
 * the process id.
 */
#include "platform/foundation/NSLog.h"

#include "platform/foundation/PlatformClock.h"

#include <fmt/chrono.h>

#include <chrono>
#include <cstdio>
#include <unistd.h>

void NSLogLine(std::string_view message)
{
    auto now = std::chrono::sys_time<std::chrono::milliseconds>(
        std::chrono::milliseconds(static_cast<int64_t>(kovaline::PlatformClock::now() * 1000)));
    fmt::print(stderr, "{:%Y-%m-%d %H:%M:%S} kovaline[{}] {}\n", now, getpid(), message);
}
