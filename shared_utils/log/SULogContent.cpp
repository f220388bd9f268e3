#include "shared_utils/log/SULogContent.h"

#include "shared_utils/foundation/SUDateUtils.h"
#include "shared_utils/log/SULog.h"

#include <fmt/format.h>

#include <unistd.h>

SULogContent::SULogContent(std::string msg, int32_t level)
    : msg_(std::move(msg))
    , level_(level)
    , curTID_(fmt::format("tid:{}", static_cast<int32_t>(gettid())))
    , curDate_(SUDateUtils::getCurrentDateTimeString())
{
}

std::string SULogContent::description() const
{
    return fmt::format("{} {} [{}] {} \n", curDate_, curTID_, SULog::getLevelString(level_), msg_);
}
