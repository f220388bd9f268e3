// The logger with its day file, from 1 and from 8 threads, until every entry is on disk,
// against a plain buffered file writer that formats the same lines.

#include "bench/SideBySide.h"
#include "shared_utils/foundation/SUFileUtils.h"
#include "shared_utils/log/SULog.h"
#include "shared_utils/log/SULogLocalFileHandler.h"

#include <fmt/format.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kEntries = 200000;
constexpr int32_t kLevel = 2;
constexpr const char* kTag = "LoggerBench (run)";

// Sends the console (standard error) to /dev/null while it lives: every entry is also printed
// there, and a terminal would measure itself.
class QuietConsole {
public:
    QuietConsole()
        : saved_(dup(STDERR_FILENO))
    {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietConsole()
    {
        if (saved_ < 0)
            return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    int saved_;
};

// The reference: each entry formatted as the logger's line (local time made once per second,
// thread, level, message) and appended to one buffered file under one lock.
class BufferedFileWriter {
public:
    explicit BufferedFileWriter(const std::string& path)
        : file_(std::fopen(path.c_str(), "ab"), &std::fclose)
    {
    }

    void write(std::string_view message)
    {
        const auto line = fmt::format("tid:{} [INFO] {}::{} \n\n", static_cast<int32_t>(gettid()), kTag, message);
        std::lock_guard lock(mutex_);
        const std::time_t now = std::time(nullptr);
        if (now != second_) {
            std::tm local {};
            localtime_r(&now, &local);
            char text[32];
            timeText_.assign(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S ", &local));
            second_ = now;
        }
        std::fwrite(timeText_.data(), 1, timeText_.size(), file_.get());
        std::fwrite(line.data(), 1, line.size(), file_.get());
    }

private:
    std::unique_ptr<FILE, decltype(&std::fclose)> file_;
    std::mutex mutex_;
    std::time_t second_ = -1;
    std::string timeText_;
};

// Runs `log(thread, entry)` for every entry, spread over the threads.
template <class Log>
void spread(int threads, Log&& log)
{
    std::vector<std::thread> workers;
    for (int thread = 0; thread < threads; ++thread) {
        workers.emplace_back([&, thread] {
            for (int entry = thread; entry < kEntries; entry += threads)
                log(thread, entry);
        });
    }
    for (auto& worker : workers)
        worker.join();
}

void emptyFolder(const std::string& folder)
{
    std::error_code ignored;
    for (const auto& item : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove(item.path(), ignored);
}

void BM_Logger(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    QuietConsole quiet;
    const auto folder = SUFileUtils::getCachePathWithFolder("logs");
    const auto referenceFolder = SUFileUtils::getCachePathWithFolder("reference-logs");
    SULog::setLogEnable(true);
    kovaline::SideBySide side(state);
    for (auto _ : state) {
        side.run(
            [&] {
                auto handler = SULogLocalFileHandler::create();
                SULog::setHandler(handler);
                spread(threads, [](int thread, int entry) { SULog::logLevel(kLevel, kTag, "entry {} of thread {}", entry, thread); });
                // Released, the handler writes what it still holds.
                SULog::setHandler(nullptr);
                handler.reset();
            },
            [&] {
                BufferedFileWriter writer(referenceFolder + "/reference.txt");
                spread(threads, [&](int thread, int entry) { writer.write(fmt::format("entry {} of thread {}", entry, thread)); });
            });
        emptyFolder(folder);
        emptyFolder(referenceFolder);
    }
    SULog::setLogEnable(false);
    side.report(kEntries);
}

}

BENCHMARK(BM_Logger)->Arg(1)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond);
