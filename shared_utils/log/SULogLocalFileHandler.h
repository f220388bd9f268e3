#pragma once

#include "platform/foundation/NSDate.h"
#include "platform/foundation/NSObject.h"
#include "shared_utils/log/SULogHandlerProtocal.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

class NSTimer;
class SULogContent;

// The logger's default handler: caches each entry, in a cache of bounded size, and appends it, in
// batches written by one background writer, to a file per day in Library/Caches/logs and to the
// console. Keeps three days of files at creation and packs them into "log.zip" on request. What it still holds is
// written when it is released and when the process exits normally.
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

    // Caches the entry's line; always accepts, waiting for the writer while the cache is full.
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
    // One pass on the calling thread, done when it returns.
    void flush();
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
    // A cached line: its place in the order in which lines arrived, and where it ends in the
    // text of its block (which holds each line followed by the empty line of the file).
    struct CachedLine {
        uint64_t order = 0;
        std::size_t end = 0;
    };
    struct Block {
        std::string text;
        std::vector<CachedLine> lines;
    };
    // The cache is split so that threads logging at once do not wait on one another: each
    // thread appends to a shard of its own (shards are dealt out in turn).
    struct alignas(64) Shard {
        std::mutex mutex;
        std::unique_ptr<Block> current;
        std::vector<std::unique_ptr<Block>> full;
    };
    static constexpr std::size_t kShards = 16;
    // Blocks are made once, up to `kBlocks`, and reused: the cache never holds more. A thread
    // that finds none spare hands its full block to the writer and waits for one.
    static constexpr std::size_t kBlockBytes = 64 * 1024;
    static constexpr std::size_t kBlocks = 32;
    // More blocks than shards: when none is spare, some hold lines the writer will free.
    static_assert(kBlocks > kShards);

    void startCheckTimer();
    void runWriter();
    // Appends the line to the calling thread's shard; the lines then cached.
    uint64_t cacheLine(const std::string& line);
    // A spare block, waiting for the writer to free one when all are in use.
    std::unique_ptr<Block> spareBlock();
    // Moves every cached block into `taken_`; whether any line was taken.
    bool takeCache();
    // The taken lines in the order they arrived, handed out a block's worth at a time as the
    // file's text and the console's.
    template <class Write>
    void mergeTaken(Write&& write);
    // The taken blocks back to the spares, emptied, for the threads waiting for one.
    void returnTaken();
    // One pass; when a batch was taken, the time it was taken.
    std::optional<NSDate> writeBatch();

    std::array<Shard, kShards> willWriteLogs_;
    std::mutex spareMutex_;
    std::condition_variable spareFreed_;
    std::vector<std::unique_ptr<Block>> spare_;
    std::size_t blocksMade_ = 0;
    // What the pass in progress writes, and the room it merges into (under the file lock).
    std::vector<std::unique_ptr<Block>> taken_;
    std::string fileText_;
    std::string consoleText_;
    // Lines ever cached and ever taken: the difference is what the cache holds. Apart, so that
    // the count every logging thread adds to does not move the others with it.
    alignas(64) std::atomic<uint64_t> linesCached_ = 0;
    alignas(64) std::atomic<uint64_t> linesTaken_ = 0;
    std::shared_mutex rwLogFileLock_;
    // Two archives at once would write the same "log.zip".
    std::mutex archiveMutex_;

    std::mutex timerMutex_;
    std::shared_ptr<NSTimer> checkLogTime_;
    std::optional<NSDate> lastWriteLogDate_;

    std::mutex writerMutex_;
    std::condition_variable writerWake_;
    std::atomic<bool> passRequested_ = false;
    bool stopping_ = false;
    // Last: started once everything it uses exists.
    std::thread writeThread_;
};
