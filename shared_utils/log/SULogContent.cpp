#include "shared_utils/log/SULogContent.h"

#include "platform/foundation/PlatformClock.h"
#include "shared_utils/log/SULog.h"

#include <fmt/format.h>

#include <ctime>
#include <unistd.h>

namespace {

std::string currentDateTimeString()
{
    auto now = static_cast<std::time_t>(kovaline::PlatformClock::now());
    std::tm local {};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}

SULogContent::SULogContent(std::string msg, int32_t level)
    : msg_(std::move(msg))
    , level_(level)
    , curTID_(fmt::format("tid:{}", static_cast<int32_t>(gettid())))
    , curDate_(currentDateTimeString())
{
}

std::string SULogContent::description() const
{
    return fmt::format("{} {} [{}] {} \n", curDate_, curTID_, SULog::getLevelString(level_), msg_);
}
