#pragma once

#include <fmt/format.h>

#include <string_view>

// The platform log: one line per call on the standard error stream, with the time and the
// process. NSLog("path {}", path);
void NSLogLine(std::string_view message);

template <class... Args>
void NSLog(fmt::format_string<Args...> format, Args&&... args)
{
    NSLogLine(fmt::format(format, std::forward<Args>(args)...));
}
