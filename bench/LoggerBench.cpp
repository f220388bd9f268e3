// The logger with its day file and the console, from 1 and from 8 threads, until every entry is
// written, against spdlog's logger with the same two sinks; both sides' peak memory.

#include "bench/SideBySide.h"
#include "shared_utils/foundation/SUFileUtils.h"
#include "shared_utils/log/SULog.h"
#include "shared_utils/log/SULogLocalFileHandler.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kEntries = 1000000;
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

// The reference: spdlog's logger writing the same lines to a file and to standard error.
std::shared_ptr<spdlog::logger> referenceLogger(const std::string& path)
{
    std::vector<spdlog::sink_ptr> sinks {
        std::make_shared<spdlog::sinks::basic_file_sink_mt>(path),
        std::make_shared<spdlog::sinks::stderr_sink_mt>(),
    };
    auto logger = std::make_shared<spdlog::logger>("reference", sinks.begin(), sinks.end());
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e tid:%t [%l] " + std::string(kTag) + "::%v \n");
    return logger;
}

// The process's resident memory at its peak since `restart`, above what it held then.
class PeakMemory {
public:
    void restart()
    {
        // Resets the kernel's peak of the process to what it holds now.
        if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", refs);
            std::fclose(refs);
        }
        start_ = statusKilobytes("VmRSS:");
    }
    void stop() { peak_ = std::max(peak_, statusKilobytes("VmHWM:") - start_); }
    double megabytes() const { return static_cast<double>(peak_) / 1024; }

private:
    static long statusKilobytes(const char* field)
    {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.starts_with(field))
                return std::atol(line.c_str() + std::strlen(field));
        }
        return 0;
    }

    long start_ = 0;
    long peak_ = 0;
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
    PeakMemory ours;
    PeakMemory reference;
    for (auto _ : state) {
        side.run(
            [&] {
                ours.restart();
                auto handler = SULogLocalFileHandler::create();
                SULog::setHandler(handler);
                spread(threads, [](int thread, int entry) { SULog::logLevel(kLevel, kTag, "entry {} of thread {}", entry, thread); });
                // Released, the handler writes what it still holds.
                SULog::setHandler(nullptr);
                handler.reset();
                ours.stop();
            },
            [&] {
                reference.restart();
                auto logger = referenceLogger(referenceFolder + "/reference.txt");
                spread(threads, [&](int thread, int entry) { logger->info("entry {} of thread {}", entry, thread); });
                logger->flush();
                logger.reset();
                reference.stop();
            });
        emptyFolder(folder);
        emptyFolder(referenceFolder);
    }
    SULog::setLogEnable(false);
    side.report(kEntries);
    state.counters["peak_MB"] = benchmark::Counter(ours.megabytes());
    state.counters["reference_peak_MB"] = benchmark::Counter(reference.megabytes());
}

}

BENCHMARK(BM_Logger)->Arg(1)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond);
