#pragma once

#include <fmt/format.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

class SULogHandlerProtocal;
class SULogZipDelegate;

// The levelled logger of the whole system: filters each message by a master switch and a
// lowest level, and hands it to a replaceable handler (by default the daily log files).
// Every operation acts on the one shared logger. Off by default.
//
//   SULog::logLevel(1, "ZAVApi (login)", "status:{}", status);   // tag "::" formatted message
//
// Tags and plain messages are written as they are: only the format argument is read as a
// format, and it is checked when the call is compiled.
class SULog {
public:
    static constexpr int32_t kCustomLevel = 7;

    explicit SULog(std::shared_ptr<SULogHandlerProtocal> handler);

    // Made on first use with a new file handler. Lines logged while that handler is made, on
    // the thread making it, are dropped.
    static std::shared_ptr<SULog> sharedInstance();

    static int32_t recordLevel();
    static void setRecordLevel(int32_t level);
    static bool logEnable();
    static void setLogEnable(bool enable);
    // Asks the handler to delete logs older than the given number of days.
    static void setExpiredDay(int32_t days);
    static std::string getLevelString(int32_t level);
    // Drops the next message that reaches the flag test.
    static void skipNextLogging();
    static void setHandler(std::shared_ptr<SULogHandlerProtocal> handler);
    static std::shared_ptr<SULogHandlerProtocal> getHandler();

    // Whether a line logged now at the level would reach the handler (or be the one skipped), so
    // that a caller can leave out building an expensive line that nobody would read.
    static bool wouldLog(int32_t level);
    // Each logging call returns whether the message reached the handler and it accepted it.
    static bool logLevel(int32_t level, std::string_view msg);
    template <class... Args>
    static bool logLevel(int32_t level, std::string_view tag, fmt::format_string<Args...> format, Args&&... args)
    {
        return logTagged(level, tag, fmt::string_view(format), fmt::make_format_args(args...));
    }

    static void addCustomLogTag(const std::string& tag);
    static void removeCustomLogTag(const std::string& tag);
    // Written at the custom level whenever the tag was added, whatever the switch and level.
    static bool customLog(std::string_view tag, std::string_view msg);
    static bool customLog(std::string_view customTag, std::string_view msgTag, std::string_view msg);

    static std::optional<std::string> archiveLogsToZip();
    static void asynchronousArchiveLogsToZipWithDelegate(std::shared_ptr<SULogZipDelegate> delegate);

    // This logger's handler (the class operations act on the shared logger's).
    std::shared_ptr<SULogHandlerProtocal> handler() const;

private:
    static bool logTagged(int32_t level, std::string_view tag, fmt::string_view format, fmt::format_args args);
    static bool hand(const std::shared_ptr<SULogHandlerProtocal>& handler, const std::string& message, int32_t level);
    bool consumeSkip();
    bool passesFilter(int32_t level) const;
    bool hasCustomTag(std::string_view tag) const;

    // Guards the custom tags and the handler.
    mutable std::mutex mutex_;
    std::set<std::string, std::less<>> customTags_;
    std::shared_ptr<SULogHandlerProtocal> handler_;
    std::atomic<bool> skipNextLogging_ = false;
    std::atomic<int32_t> recordLevel_ = 0;
    std::atomic<bool> logEnable_ = false;
};
