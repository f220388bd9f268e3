#pragma once

#include "platform/foundation/NSDate.h"
#include "platform/foundation/NSObject.h"
#include "shared_utils/log/SULogHandlerProtocal.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

class NSTimer;
class SULogContent;

// The logger's default handler: prints each entry to the console at once and appends it, in
// batches written by one background writer, to a file per day in Library/Caches/logs. Keeps
// three days of files at creation and packs them into "log.zip" on request.
class SULogLocalFileHandler : public NSObject, public SULogHandlerProtocal {
    struct Token {
        explicit Token() = default;
    };

public:
    // Cached lines above this start a write pass at once.
    static constexpr std::size_t kMaxCachedLines = 1000;
    static constexpr double kCheckInterval = 1.0;
    static constexpr int32_t kDaysKept = 3;

    // Purges all but the last three days, starts the writer and the one-second flush timer
    // on the main run loop.
    static std::shared_ptr<SULogLocalFileHandler> create();
    explicit SULogLocalFileHandler(Token);
    ~SULogLocalFileHandler() override;

    // Prints the entry and caches its line; always accepts.
    bool writeLog(const std::string& message, int32_t level) override;
    void clearLogsByDay(int32_t days) override;
    // Every ".txt" file of the folder, in any case, by name.
    std::vector<std::string> getLogFilesList() override;
    std::optional<std::string> archiveToZip() override;
    void asynchronousArchiveLogsToZipWithDelegate(std::shared_ptr<SULogZipDelegate> delegate) override;

    void addLogToCache(const SULogContent& content);
    // Timer action: asks for a pass when a second has passed since the last batch.
    void checkLog();
    // Asks the background writer for one pass; nothing while the cache is empty.
    void writeLog();
    void threadArchiveLogsWithDelegate(const std::shared_ptr<SULogZipDelegate>& delegate);
    // Receives the zip layer's errors and logs them.
    void ErrorMessage(const std::string& message);

    // "log-yyyy-MM-dd-logger.txt" with the local date of the given time.
    std::string getLogFileNameByDate(const NSDate& date) const;
    // Today's file; creates the folder when missing.
    std::string getDefaultLogPath() const;

    // When the last batch was taken from the cache; none before the first. Main thread: the
    // writer posts it back once the batch is on disk.
    std::optional<NSDate> lastWriteLogDate() const { return lastWriteLogDate_; }

private:
    void startCheckTimer();
    void runWriter();
    // One pass; when a batch was taken, the time it was taken.
    std::optional<NSDate> writeBatch();

    std::vector<std::string> willWriteLogs_;
    std::shared_mutex rwCacheLock_;
    std::shared_mutex rwLogFileLock_;
    // Two archives at once would write the same "log.zip".
    std::mutex archiveMutex_;

    std::mutex timerMutex_;
    std::shared_ptr<NSTimer> checkLogTime_;
    std::optional<NSDate> lastWriteLogDate_;

    std::mutex writerMutex_;
    std::condition_variable writerWake_;
    bool passRequested_ = false;
    bool stopping_ = false;
    // Last: started once everything it uses exists.
    std::thread writeThread_;
};
