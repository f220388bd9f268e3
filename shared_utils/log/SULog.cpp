#include "shared_utils/log/SULog.h"

#include "platform/foundation/SharedInstances.h"
#include "shared_utils/log/SULogHandlerProtocal.h"
#include "shared_utils/log/SULogLocalFileHandler.h"

#include <iterator>

namespace {

// True while this thread builds the shared logger.
thread_local bool buildingSharedLog = false;

// The file handler of a new shared logger. Making it reaches the file helpers, which log their
// failures: those lines must not ask for the shared logger that is being made.
std::shared_ptr<SULogHandlerProtocal> newSharedHandler()
{
    struct Building {
        Building() { buildingSharedLog = true; }
        ~Building() { buildingSharedLog = false; }
    } building;
    return SULogLocalFileHandler::create();
}

// Changes whenever the shared logger or its handler does.
std::atomic<uint64_t> sharedLogChanges { 1 };

// Holds the one logger, so that it is made once and each test can start afresh. Released, it
// has its handler write what it still holds.
struct SharedLog {
    SharedLog() { sharedLogChanges.fetch_add(1); }
    ~SharedLog()
    {
        sharedLogChanges.fetch_add(1);
        if (auto file = std::dynamic_pointer_cast<SULogLocalFileHandler>(log->handler()))
            file->flush();
    }

    std::shared_ptr<SULog> log = std::make_shared<SULog>(newSharedHandler());
};

// The shared logger and its handler as this thread last saw them, looked up again only after
// either changed: threads logging at once then share nothing they write to on the way to the
// handler's cache.
struct ThreadView {
    uint64_t seen = 0;
    std::shared_ptr<SULog> log;
    std::shared_ptr<SULogHandlerProtocal> handler;

    static const ThreadView& current()
    {
        thread_local ThreadView view;
        const auto now = sharedLogChanges.load(std::memory_order_acquire);
        if (view.seen != now) {
            view.log = kovaline::sharedInstance<SharedLog>()->log;
            view.handler = view.log->handler();
            view.seen = now;
        }
        return view;
    }
};

// The view a logging call uses; none while this thread builds the shared logger, whose own
// lines are dropped.
const ThreadView* loggingView()
{
    return buildingSharedLog ? nullptr : &ThreadView::current();
}

std::string joinTag(std::string_view tag, std::string_view text)
{
    return fmt::format("{}::{}", tag, text);
}

std::string customText(std::string_view customTag, std::string_view text)
{
    return fmt::format("({}): {}", customTag, text);
}

}

SULog::SULog(std::shared_ptr<SULogHandlerProtocal> handler)
    : handler_(std::move(handler))
{
}

std::shared_ptr<SULog> SULog::sharedInstance()
{
    // The shared logger does not exist yet, and waiting for it here would wait on this very
    // thread: a line logged while it is built goes to a logger that is off and has no handler.
    if (buildingSharedLog)
        return std::make_shared<SULog>(nullptr);
    return kovaline::sharedInstance<SharedLog>()->log;
}

int32_t SULog::recordLevel()
{
    return sharedInstance()->recordLevel_;
}

void SULog::setRecordLevel(int32_t level)
{
    sharedInstance()->recordLevel_ = level;
}

bool SULog::logEnable()
{
    return sharedInstance()->logEnable_;
}

void SULog::setLogEnable(bool enable)
{
    sharedInstance()->logEnable_ = enable;
}

void SULog::setExpiredDay(int32_t days)
{
    if (auto handler = getHandler())
        handler->clearLogsByDay(days);
}

std::string SULog::getLevelString(int32_t level)
{
    switch (level) {
    case 0:
        return "VERBOSE";
    case 1:
        return "DEBUG";
    case 2:
        return "INFO";
    case 3:
        return "WARN";
    case 4:
        return "ERROR";
    case 5:
        return "ASSERT";
    case kCustomLevel:
        return "Custom";
    default:
        return "DISABLED";
    }
}

void SULog::skipNextLogging()
{
    sharedInstance()->skipNextLogging_ = true;
}

void SULog::setHandler(std::shared_ptr<SULogHandlerProtocal> handler)
{
    auto log = sharedInstance();
    {
        std::lock_guard lock(log->mutex_);
        log->handler_ = std::move(handler);
    }
    sharedLogChanges.fetch_add(1);
}

std::shared_ptr<SULogHandlerProtocal> SULog::getHandler()
{
    return sharedInstance()->handler();
}

std::shared_ptr<SULogHandlerProtocal> SULog::handler() const
{
    std::lock_guard lock(mutex_);
    return handler_;
}

bool SULog::wouldLog(int32_t level)
{
    const auto* view = loggingView();
    return view && (view->log->skipNextLogging_.load() || view->log->passesFilter(level));
}

bool SULog::logLevel(int32_t level, std::string_view msg)
{
    const auto* view = loggingView();
    if (!view || view->log->consumeSkip() || !view->log->passesFilter(level))
        return false;
    return hand(view->handler, std::string(msg), level);
}

bool SULog::logTagged(int32_t level, std::string_view tag, fmt::string_view format, fmt::format_args args)
{
    const auto* view = loggingView();
    if (!view || view->log->consumeSkip() || !view->log->passesFilter(level))
        return false;
    fmt::memory_buffer text;
    fmt::format_to(std::back_inserter(text), "{}::", tag);
    const auto tagged = text.size();
    try {
        fmt::vformat_to(std::back_inserter(text), format, args);
    } catch (const std::exception&) {
        // A value whose formatter fails: keep the caller's text rather than lose the line.
        text.resize(tagged);
        text.append(format);
    }
    return hand(view->handler, fmt::to_string(text), level);
}

void SULog::addCustomLogTag(const std::string& tag)
{
    auto log = sharedInstance();
    std::lock_guard lock(log->mutex_);
    log->customTags_.insert(tag);
}

void SULog::removeCustomLogTag(const std::string& tag)
{
    auto log = sharedInstance();
    std::lock_guard lock(log->mutex_);
    log->customTags_.erase(tag);
}

bool SULog::customLog(std::string_view tag, std::string_view msg)
{
    const auto* view = loggingView();
    if (!view || view->log->consumeSkip() || !view->log->hasCustomTag(tag))
        return false;
    return hand(view->handler, customText(tag, msg), kCustomLevel);
}

bool SULog::customLog(std::string_view customTag, std::string_view msgTag, std::string_view msg)
{
    const auto* view = loggingView();
    if (!view || view->log->consumeSkip() || !view->log->hasCustomTag(customTag))
        return false;
    return hand(view->handler, joinTag(msgTag, customText(customTag, msg)), kCustomLevel);
}

std::optional<std::string> SULog::archiveLogsToZip()
{
    auto handler = getHandler();
    return handler ? handler->archiveToZip() : std::nullopt;
}

void SULog::asynchronousArchiveLogsToZipWithDelegate(std::shared_ptr<SULogZipDelegate> delegate)
{
    if (auto handler = getHandler())
        handler->asynchronousArchiveLogsToZipWithDelegate(std::move(delegate));
}

bool SULog::consumeSkip()
{
    // Read first: a write on every call would make threads that log at once contend.
    return skipNextLogging_.load() && skipNextLogging_.exchange(false);
}

bool SULog::passesFilter(int32_t level) const
{
    return logEnable_ && static_cast<uint32_t>(recordLevel_.load()) <= static_cast<uint32_t>(level);
}

bool SULog::hasCustomTag(std::string_view tag) const
{
    std::lock_guard lock(mutex_);
    return customTags_.find(tag) != customTags_.end();
}

bool SULog::hand(const std::shared_ptr<SULogHandlerProtocal>& handler, const std::string& message, int32_t level)
{
    return handler && handler->writeLog(message, level);
}
