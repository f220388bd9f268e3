/*
 * Keeps log lines in memory and appends them to one text file per local day in the cache's logs
 * folder, echoing each line to stderr. Logging threads append entries to per-thread shards made of
 * fixed-size blocks drawn from a bounded pool. One writer thread runs a pass when too many lines
 * wait or when the main-thread timer asks. Each pass takes every shard's blocks, merges their
 * lines back into logging order, writes them and returns the blocks to the pool. A reader–writer
 * file lock keeps passes, purges and archiving apart, and live handlers are flushed on release and
 * at normal exit.
 */
#include "shared_utils/log/SULogLocalFileHandler.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NSFileManager.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSTimeZone.h"
#include "platform/foundation/NSTimer.h"
#include "platform/foundation/PrivateFiles.h"
#include "shared_utils/foundation/SUDateUtils.h"
#include "shared_utils/foundation/SUFileUtils.h"
#include "shared_utils/log/SULog.h"
#include "shared_utils/log/SULogContent.h"
#include "shared_utils/log/SULogZipDelegate.h"

#include <fmt/format.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <queue>
#include <set>
#include <string_view>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr const char* kLogsFolder = "logs";
constexpr const char* kArchiveName = "log.zip";
constexpr std::size_t kZipChunk = 64 * 1024;
constexpr int32_t kFileErrorLevel = 4;
constexpr const char* kZipErrorTag = "SULogLocalFileHandler (-[SULogLocalFileHandler ErrorMessage:])";

// Writes straight to stderr around the logger, so the handler's own failures never enter its
// cache.
void printToConsole(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
}

std::string logsFolder()
{
    return SUFileUtils::getCachePathWithFolder(kLogsFolder);
}

std::string lastPathComponent(const std::string& path)
{
    // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole path comes back.
    return path.substr(path.rfind('/') + 1);
}

// The device's description that starts every new day file.
std::string deviceHeader()
{
    utsname device {};
    uname(&device);
    return fmt::format("System Version: {}\nSystem Name: {}\nName: {}\nModel: {}\nLocalized Model: {}\n",
        device.release, device.sysname, device.nodename, device.machine, device.machine);
}

std::string lowercased(std::string text)
{
    // Each byte goes through unsigned char, since tolower needs a value representable as unsigned
    // char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The file's modification time in the device's time zone, as the zip entry records it.
zip_fileinfo zipInfoOf(const std::string& path)
{
    zip_fileinfo info {};
    auto attributes = NSFileManager::defaultManager().attributesOfItemAtPath(path);
    // A file whose attributes cannot be read gets all-zero date fields.
    if (!attributes)
        return info;
    auto modified = attributes->modificationDate;
    // Adding the zone offset and reading the result as UTC yields the local wall-clock fields.
    auto local = static_cast<std::time_t>(
        modified.timeIntervalSince1970() + NSTimeZone::systemTimeZone().secondsFromGMTForDate(modified));
    std::tm fields {};
    gmtime_r(&local, &fields);
    info.tmz_date.tm_sec = fields.tm_sec;
    info.tmz_date.tm_min = fields.tm_min;
    info.tmz_date.tm_hour = fields.tm_hour;
    info.tmz_date.tm_mday = fields.tm_mday;
    info.tmz_date.tm_mon = fields.tm_mon;
    info.tmz_date.tm_year = fields.tm_year + 1900;
    return info;
}

// Adds one file, deflated, under its own name; the error text when that failed.
std::optional<std::string> addFileToZip(zipFile zip, const std::string& path)
{
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return "cannot read " + path;
    auto name = lastPathComponent(path);
    auto info = zipInfoOf(path);
    if (zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION)
        != ZIP_OK)
        return "cannot add " + name;
    std::vector<char> chunk(kZipChunk);
    std::optional<std::string> error;
    while (!error) {
        // A read shorter than the chunk means end of file or an error; the ferror test below tells
        // them apart.
        auto read = std::fread(chunk.data(), 1, chunk.size(), file.get());
        if (read > 0 && zipWriteInFileInZip(zip, chunk.data(), static_cast<unsigned>(read)) != ZIP_OK)
            error = "cannot write " + name;
        if (read < chunk.size())
            break;
    }
    if (!error && std::ferror(file.get()))
        error = "cannot read " + path;
    // The entry is closed even after a write failed, and the first error is the one reported.
    if (zipCloseFileInZip(zip) != ZIP_OK && !error)
        error = "cannot finish " + name;
    return error;
}

// The shard of the calling thread: threads are dealt shards in turn.
std::size_t shardOfThisThread(std::size_t shards)
{
    static std::atomic<std::size_t> dealt { 0 };
    // Each thread takes its number once, on first use; with 4 shards, for example, the first and
    // fifth threads to log share shard 0.
    thread_local const std::size_t shard = dealt.fetch_add(1, std::memory_order_relaxed);
    return shard % shards;
}

// The handlers made, so that what those still alive hold is written when the process exits
// normally. The exit hook is set after everything a write needs was first used (at the first
// handler's creation), so it runs before any of that is torn down.
class LiveHandlers {
public:
    static void add(const std::shared_ptr<SULogLocalFileHandler>& handler)
    {
        auto& live = shared();
        std::lock_guard lock(live.mutex_);
        // Released handlers are pruned on each add, so the list does not grow with dead entries.
        std::erase_if(live.handlers_, [](const auto& made) { return made.expired(); });
        live.handlers_.push_back(handler);
    }

private:
    static LiveHandlers& shared()
    {
        static LiveHandlers live;
        // Registered once, after live is constructed, so at exit flushAll runs before live is
        // destroyed.
        static const bool hooked = std::atexit(&LiveHandlers::flushAll) == 0;
        (void)hooked;
        return live;
    }

    static void flushAll()
    {
        auto& live = shared();
        std::lock_guard lock(live.mutex_);
        for (const auto& made : live.handlers_) {
            if (auto handler = made.lock())
                handler->flush();
        }
    }

    std::mutex mutex_;
    std::vector<std::weak_ptr<SULogLocalFileHandler>> handlers_;
};

}

std::shared_ptr<SULogLocalFileHandler> SULogLocalFileHandler::create()
{
    // The constructor starts the writer thread. The timer and the exit registration need the
    // shared pointer, so they follow construction.
    auto handler = std::make_shared<SULogLocalFileHandler>(Token {});
    handler->startCheckTimer();
    LiveHandlers::add(handler);
    return handler;
}

SULogLocalFileHandler::SULogLocalFileHandler(Token)
{
    // Old day files are purged before the writer thread exists. The writer runs runWriter on this
    // object until the destructor stops and joins it.
    clearLogsByDay(kDaysKept);
    writeThread_ = std::thread([this] { runWriter(); });
}

SULogLocalFileHandler::~SULogLocalFileHandler()
{
    {
        std::lock_guard lock(writerMutex_);
        // Set under the writer's mutex so the waiting writer cannot miss it between its check and
        // its wait.
        stopping_ = true;
    }
    writerWake_.notify_all();
    writeThread_.join();
    // Released: what the cache still holds goes to the file now.
    writeBatch();

    std::shared_ptr<NSTimer> timer;
    {
        std::lock_guard lock(timerMutex_);
        timer.swap(checkLogTime_);
    }
    if (!timer)
        return;
    // The timer belongs to the main run loop. Off the main thread it is invalidated there, by a
    // posted task that holds it alive.
    if (kovaline::isMainThread())
        timer->invalidate();
    else
        NSRunLoop::mainRunLoop().post([timer] { timer->invalidate(); });
}

void SULogLocalFileHandler::startCheckTimer()
{
    // The timer belongs to the main run loop, so it is made there.
    auto makeTimer = [weakSelf = std::weak_ptr(sharedAs<SULogLocalFileHandler>())] {
        auto self = weakSelf.lock();
        // If the handler was released before the main loop ran this, no timer is made.
        if (!self)
            return;
        // The timer repeats every kCheckInterval and holds the handler only weakly, so it never
        // keeps the handler alive.
        auto timer = NSTimer::scheduledTimerWithTimeInterval(kCheckInterval, true, [weakSelf](NSTimer&) {
            if (auto self = weakSelf.lock())
                self->checkLog();
        });
        std::lock_guard lock(self->timerMutex_);
        self->checkLogTime_ = timer;
    };
    if (kovaline::isMainThread())
        makeTimer();
    else
        NSRunLoop::mainRunLoop().post(makeTimer);
}

bool SULogLocalFileHandler::writeLog(const std::string& message, int32_t level)
{
    // The entry is stamped with time and thread here, on the logging thread; the write is always
    // reported as accepted.
    addLogToCache(SULogContent(message, level));
    return true;
}

void SULogLocalFileHandler::addLogToCache(const SULogContent& content)
{
    // With 10 lines taken, for example, the count 11 + kMaxCachedLines is the first that asks for
    // a pass.
    const uint64_t cached = cacheLine(content.description());
    const uint64_t taken = linesTaken_.load(std::memory_order_acquire);
    // Testing cached > taken first keeps the unsigned difference from wrapping when a pass took
    // this line before taken was read.
    if (cached > taken && cached - taken > kMaxCachedLines)
        writeLog();
}

uint64_t SULogLocalFileHandler::cacheLine(const std::string& line)
{
    auto& shard = willWriteLogs_[shardOfThisThread(kShards)];
    // One byte more for the newline appended after the line.
    const std::size_t bytes = line.size() + 1;
    std::unique_ptr<Block> fresh;
    while (true) {
        {
            std::lock_guard lock(shard.mutex);
            auto& block = shard.current;
            // Installs the block fetched in the previous round, unless another thread installed
            // one meanwhile.
            if (!block && fresh)
                block = std::move(fresh);
            // A line longer than a block gets an empty block of its own.
            if (block && (block->lines.empty() || block->text.size() + bytes <= kBlockBytes)) {
                // The order comes from one counter shared by all shards and is drawn under the
                // shard lock, so each block's lines rise in order, which mergeTaken relies on.
                const uint64_t order = linesCached_.fetch_add(1, std::memory_order_acq_rel);
                block->text.append(line).push_back('\n');
                block->lines.push_back({ order, block->text.size() });
                return order + 1;
            }
            // A block that cannot take the line is retired to the shard's full list for the
            // writer.
            if (block)
                shard.full.push_back(std::move(block));
        }
        // Not under the shard's lock, which the writer takes to free blocks.
        if (fresh) {
            std::lock_guard lock(spareMutex_);
            // A fresh block that lost to one installed meanwhile goes back to the pool.
            spare_.push_back(std::move(fresh));
        }
        fresh = spareBlock();
    }
}

std::unique_ptr<SULogLocalFileHandler::Block> SULogLocalFileHandler::spareBlock()
{
    std::unique_lock lock(spareMutex_);
    // Blocks are made lazily, up to kBlocks in all; after that only returned blocks are reused.
    if (spare_.empty() && blocksMade_ < kBlocks) {
        ++blocksMade_;
        auto block = std::make_unique<Block>();
        block->text.reserve(kBlockBytes);
        return block;
    }
    if (spare_.empty()) {
        // Every block holds lines: the writer frees them; lines are never dropped.
        lock.unlock();
        writeLog();
        lock.lock();
        // The logging thread blocks here until returnTaken hands blocks back.
        spareFreed_.wait(lock, [this] { return !spare_.empty(); });
    }
    auto block = std::move(spare_.back());
    spare_.pop_back();
    return block;
}

void SULogLocalFileHandler::checkLog()
{
    auto last = lastWriteLogDate();
    // Writes when no pass has finished yet or the last one is at least an interval old, so cached
    // lines reach the file even when logging stops.
    if (!last || NSDate::date().timeIntervalSinceDate(*last) >= kCheckInterval)
        writeLog();
}

void SULogLocalFileHandler::writeLog()
{
    // Nothing has been cached since the last take, so no pass is asked for.
    if (linesCached_.load(std::memory_order_acquire) == linesTaken_.load(std::memory_order_acquire))
        return;
    // A pass asked for and not yet begun takes these lines too.
    if (passRequested_.load(std::memory_order_acquire) || passRequested_.exchange(true))
        return;
    {
        // Taken so that the writer is either before its check or waiting: it cannot miss the call.
        std::lock_guard lock(writerMutex_);
    }
    writerWake_.notify_one();
}

void SULogLocalFileHandler::runWriter()
{
    std::unique_lock lock(writerMutex_);
    while (true) {
        // A request made while a batch runs stays set in passRequested_ and starts the next pass
        // at once.
        writerWake_.wait(lock, [this] { return stopping_ || passRequested_.load(); });
        if (stopping_)
            return;
        // Cleared before the batch, so lines cached during it can ask for another pass.
        passRequested_.store(false);
        // The mutex is released during file work, so writeLog and the destructor are not held up.
        lock.unlock();
        if (auto date = writeBatch()) {
            // The date is stored on the main thread, where checkLog reads it; a handler released
            // meanwhile is skipped.
            NSRunLoop::mainRunLoop().post([weakSelf = weak_from_this(), date] {
                if (auto self = std::static_pointer_cast<SULogLocalFileHandler>(weakSelf.lock()))
                    self->lastWriteLogDate_ = date;
            });
        }
        lock.lock();
    }
}

void SULogLocalFileHandler::flush()
{
    // Runs a pass on the calling thread; the file lock serialises it with the writer thread's
    // passes.
    writeBatch();
}

bool SULogLocalFileHandler::takeCache()
{
    for (auto& shard : willWriteLogs_) {
        std::lock_guard lock(shard.mutex);
        for (auto& block : shard.full)
            taken_.push_back(std::move(block));
        shard.full.clear();
        // Only a current block that holds lines is moved, so every taken block has at least one
        // line, as mergeTaken needs.
        if (shard.current && !shard.current->lines.empty())
            taken_.push_back(std::move(shard.current));
    }
    std::size_t lines = 0;
    for (const auto& block : taken_)
        lines += block->lines.size();
    linesTaken_.fetch_add(lines, std::memory_order_acq_rel);
    return lines > 0;
}

template <class Write>
void SULogLocalFileHandler::mergeTaken(Write&& write)
{
    // Each block's lines are in order: the next line is the first of those left that came first.
    struct Cursor {
        uint64_t order;
        std::size_t block;
        std::size_t line;
        bool operator>(const Cursor& other) const { return order > other.order; }
    };
    // A min-heap on order, so the top is always the earliest line not yet written. For example,
    // block A with orders 1, 4 and block B with 2, 3 yield 1, 2, 3, 4.
    std::priority_queue<Cursor, std::vector<Cursor>, std::greater<>> next;
    for (std::size_t index = 0; index < taken_.size(); ++index)
        next.push({ taken_[index]->lines.front().order, index, 0 });
    fileText_.reserve(kBlockBytes);
    consoleText_.reserve(kBlockBytes);
    while (!next.empty()) {
        auto cursor = next.top();
        next.pop();
        const auto& block = *taken_[cursor.block];
        // A line starts where the previous line in its block ended; each end offset includes the
        // added newline.
        const std::size_t begin = cursor.line == 0 ? 0 : block.lines[cursor.line - 1].end;
        const auto line = std::string_view(block.text).substr(begin, block.lines[cursor.line].end - begin);
        fileText_.append(line);
        // The console copy leaves out the newline that cacheLine added.
        consoleText_.append(line.substr(0, line.size() - 1));
        if (++cursor.line < block.lines.size())
            next.push({ block.lines[cursor.line].order, cursor.block, cursor.line });
        if (fileText_.size() >= kBlockBytes || next.empty()) {
            write(fileText_, consoleText_);
            fileText_.clear();
            consoleText_.clear();
        }
    }
}

void SULogLocalFileHandler::returnTaken()
{
    {
        std::lock_guard lock(spareMutex_);
        for (auto& block : taken_) {
            // A block grown by one long line goes back to its usual size.
            if (block->text.capacity() > 2 * kBlockBytes)
                block = std::make_unique<Block>();
            block->text.clear();
            block->text.reserve(kBlockBytes);
            block->lines.clear();
            spare_.push_back(std::move(block));
        }
        taken_.clear();
    }
    // Wakes every logging thread waiting in spareBlock.
    spareFreed_.notify_all();
}

std::optional<NSDate> SULogLocalFileHandler::writeBatch()
{
    std::unique_lock fileLock(rwLogFileLock_);
    // A pass with no lines touches no file and reports no date.
    if (!takeCache())
        return std::nullopt;
    auto date = NSDate::date();
    // Text already sent to stderr comes out before this batch's console lines.
    std::fflush(stderr);

    // The file is chosen by the day the pass runs, not the day each line was logged.
    auto path = getDefaultLogPath();
    bool existed = NSFileManager::defaultManager().fileExistsAtPath(path);
    auto file = kovaline::PrivateFiles::openForAppend(path);
    if (file && !existed) {
        auto header = deviceHeader();
        std::fwrite(header.data(), header.size(), 1, file.get());
    }
    if (file)
        std::fflush(file.get());
    bool fileWritable = file != nullptr;
    mergeTaken([&](const std::string& fileText, const std::string& consoleText) {
        kovaline::PrivateFiles::writeAll(STDERR_FILENO, consoleText);
        // After the first failed file write, the rest of the batch goes only to the console.
        if (fileWritable && !kovaline::PrivateFiles::writeAll(fileno(file.get()), fileText)) {
            fileWritable = false;
            printToConsole("write log failed\n");
        }
    });
    if (!file)
        printToConsole("open log file failed: " + path + "\n");
    returnTaken();
    // A date is returned even when the file could not be opened, which resets checkLog's interval.
    return date;
}

void SULogLocalFileHandler::clearLogsByDay(int32_t days)
{
    std::set<std::string> keep;
    auto now = NSDate::date();
    // For example, days 3 keeps the files for today and the two days before, and days 0 or less
    // keeps none.
    for (int32_t day = 0; day < days; ++day)
        keep.insert(getLogFileNameByDate(now.dateByAddingTimeInterval(-day * kSecondsPerDay)));

    auto& files = NSFileManager::defaultManager();
    auto folder = logsFolder();
    // An exclusive lock, so no pass appends and no archive reads while files are deleted.
    std::unique_lock fileLock(rwLogFileLock_);
    NSError error;
    auto names = files.contentsOfDirectoryAtPath(folder, &error);
    if (!names) {
        printToConsole(fmt::format("SULogLocalFileHandler::clearLogsByDay::delete all logs error: {}\n", error.description()));
        return;
    }
    for (const auto& name : *names) {
        // Every other entry is removed, including the archive and any file that is not a log.
        if (!keep.contains(name))
            files.removeItemAtPath(folder + "/" + name);
    }
}

std::vector<std::string> SULogLocalFileHandler::getLogFilesList()
{
    auto folder = logsFolder();
    // A missing folder gives an empty list, and sorting the log-yyyy-MM-dd names puts them in date
    // order.
    auto names = NSFileManager::defaultManager().contentsOfDirectoryAtPath(folder).value_or(std::vector<std::string> {});
    std::sort(names.begin(), names.end());
    std::vector<std::string> files;
    for (const auto& name : names) {
        // Names that contain .txt anywhere, in any case, are kept, which leaves the archive out.
        if (lowercased(name).find(".txt") != std::string::npos)
            files.push_back(folder + "/" + name);
    }
    return files;
}

std::optional<std::string> SULogLocalFileHandler::archiveToZip()
{
    // Reading under the file lock: no pass appends a half line and no purge deletes meanwhile.
    std::lock_guard archiving(archiveMutex_);
    // Readers share this lock; the archive mutex above keeps two archivers from filling the same
    // archive at once.
    std::shared_lock fileLock(rwLogFileLock_);
    auto files = getLogFilesList();
    if (files.empty())
        return std::nullopt;
    auto archivePath = logsFolder() + "/" + kArchiveName;
    auto& fileManager = NSFileManager::defaultManager();
    // The archive is made private before the zip writer fills it, as the logs it holds are.
    fileManager.createFileAtPath(archivePath, "");

    zipFile zip = zipOpen(archivePath.c_str(), APPEND_STATUS_CREATE);
    if (!zip) {
        ErrorMessage("cannot create " + archivePath);
        return std::nullopt;
    }
    std::optional<std::string> error;
    // Stops at the first file that fails, and a partial archive is deleted rather than returned.
    for (const auto& file : files) {
        error = addFileToZip(zip, file);
        if (error)
            break;
    }
    if (zipClose(zip, nullptr) != ZIP_OK && !error)
        error = "cannot finish " + archivePath;
    if (!error)
        return archivePath;
    // Logged at level 4, so it reaches the handler only when logging is on and the record level
    // allows it.
    ErrorMessage(*error);
    fileManager.removeItemAtPath(archivePath);
    return std::nullopt;
}

void SULogLocalFileHandler::asynchronousArchiveLogsToZipWithDelegate(std::shared_ptr<SULogZipDelegate> delegate)
{
    // The task holds a strong pointer, so the handler lives until the archive is done.
    auto self = sharedAs<SULogLocalFileHandler>();
    DispatchQueue::global().async([self, delegate = std::move(delegate)] { self->threadArchiveLogsWithDelegate(delegate); });
}

void SULogLocalFileHandler::threadArchiveLogsWithDelegate(const std::shared_ptr<SULogZipDelegate>& delegate)
{
    auto path = archiveToZip();
    // The delegate hears on the main queue, with no path when archiving failed; without a delegate
    // the archive is still made.
    if (delegate)
        DispatchQueue::main().async([delegate, path] { delegate->logZipFinishToPath(path); });
}

void SULogLocalFileHandler::ErrorMessage(const std::string& message)
{
    SULog::logLevel(kFileErrorLevel, kZipErrorTag, "SULogLocalFileHandler::zip error msg {}", message);
}

std::string SULogLocalFileHandler::getLogFileNameByDate(const NSDate& date) const
{
    // The day in the system time zone, read without a date formatter: the first one made loads
    // the calendar and locale data, which the launch would wait for when it first logs.
    const auto local = static_cast<std::time_t>(SUDateUtils::getCurrentZoneTime(date));
    std::tm fields {};
    // Reading the shifted seconds as UTC gives the local calendar fields.
    gmtime_r(&local, &fields);
    // tm_year counts from 1900 and tm_mon from 0, hence the additions.
    return fmt::format("log-{:04}-{:02}-{:02}-logger.txt", fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday);
}

std::string SULogLocalFileHandler::getDefaultLogPath() const
{
    return logsFolder() + "/" + getLogFileNameByDate(NSDate::date());
}
