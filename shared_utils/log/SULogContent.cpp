#include "shared_utils/log/SULogContent.h"

#include "platform/foundation/LocalTimeSettings.h"
#include "platform/foundation/NSDate.h"
#include "shared_utils/foundation/SUDateUtils.h"
#include "shared_utils/log/SULog.h"

#include <fmt/format.h>

#include <atomic>
#include <cmath>
#include <pthread.h>
#include <unistd.h>

namespace {

// Child processes made so far: a thread's number is new in a child.
std::atomic<uint64_t> forks { 0 };

// "tid:" and the calling thread's number, made once per thread: asking the system for the
// number costs a system call, far more than the rest of an entry.
const std::string& threadText()
{
    static const bool watchingForks = [] { return pthread_atfork(nullptr, nullptr, [] { ++forks; }) == 0; }();
    struct Made {
        bool valid = false;
        uint64_t forks = 0;
        std::string text;
    };
    thread_local Made made;
    const auto now = forks.load();
    if (!watchingForks || !made.valid || made.forks != now)
        made = { true, now, fmt::format("tid:{}", static_cast<int32_t>(gettid())) };
    return made.text;
}

// The local time as "yyyy-MM-dd HH:mm:ss", made once per second on each thread and reused while
// the second, the time zone and the locale stay the same.
const std::string& timeText()
{
    struct Made {
        bool valid = false;
        int64_t second = 0;
        uint64_t settings = 0;
        std::string text;
    };
    thread_local Made made;
    const auto settings = kovaline::LocalTimeSettings::version();
    const NSDate now = NSDate::date();
    // The second the formatter reads from the instant's milliseconds.
    const auto milliseconds = static_cast<int64_t>(std::floor(now.timeIntervalSince1970() * 1000.0));
    const auto second = milliseconds / 1000 - (milliseconds % 1000 < 0 ? 1 : 0);
    if (!made.valid || made.second != second || made.settings != settings)
        made = { true, second, settings, SUDateUtils::getDateTimeString(now) };
    return made.text;
}

}

SULogContent::SULogContent(std::string msg, int32_t level)
    : msg_(std::move(msg))
    , level_(level)
    , curTID_(threadText())
    , curDate_(timeText())
{
}

std::string SULogContent::description() const
{
    return fmt::format("{} {} [{}] {} \n", curDate_, curTID_, SULog::getLevelString(level_), msg_);
}
