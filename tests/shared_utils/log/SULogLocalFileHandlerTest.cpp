/*
 * Checks the handler that caches log entries and writes them to one file per local day under the
 * home's log folder, each file starting with a five-line device header. Cached lines are written
 * in passes triggered by a one-second timer, by a cache past a thousand lines, by flush, by
 * release of the shared instances and at normal exit; a pass reports its time back to the main
 * loop. The fixture starts in UTC at a fixed virtual time, and runUntil pumps the main loop
 * against real time.
 */
#include "shared_utils/log/SULogLocalFileHandler.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NSLocale.h"
#include "platform/foundation/NSTimeZone.h"
#include "platform/foundation/SharedInstances.h"
#include "shared_utils/foundation/SUDateUtils.h"
#include "shared_utils/log/SULog.h"
#include "shared_utils/log/SULogZipDelegate.h"
#include "tests/support/PlatformTest.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

constexpr const char* kTag = "LogTest (run)";
// The day file expected at the virtual start in UTC.
constexpr const char* kToday = "log-2026-12-12-logger.txt";
// Real seconds to wait for something that must not happen.
constexpr double kQuietBound = 0.3;

// A file that cannot be opened reads as an empty string, so counts on a missing file are zero.
std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every entry ends with a space and an empty line, so counting " \n\n" counts entries; the header
// has none.
std::size_t entryCount(const std::string& text)
{
    std::size_t count = 0;
    for (auto at = text.find(" \n\n"); at != std::string::npos; at = text.find(" \n\n", at + 1))
        ++count;
    return count;
}

struct CommandResult {
    int status = -1;
    std::string output;
};

CommandResult runCommand(const std::string& command)
{
    CommandResult result;
    // stderr is merged into the output so a failing command explains itself in the test message.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    while (auto read = std::fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, read);
    // status stays -1 if popen fails; otherwise it is pclose's wait status, 0 for a clean exit.
    result.status = pclose(pipe);
    return result;
}

class SULogLocalFileHandlerTest : public kovaline::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The virtual start then reads 2026-12-12 10:00:00.
        NSTimeZone::setSystemTimeZone(*NSTimeZone::timeZoneWithName("UTC"));
        SULog::setLogEnable(true);
        // The tests need the default handler to be the file handler, and the assert stops the test
        // otherwise.
        handler = std::dynamic_pointer_cast<SULogLocalFileHandler>(SULog::getHandler());
        ASSERT_NE(handler, nullptr);
    }

    fs::path logs() const { return fs::path(home()) / "Library/Caches/logs"; }
    fs::path today() const { return logs() / kToday; }

    void writeFile(const std::string& name, const std::string& text) { std::ofstream(logs() / name, std::ios::binary) << text; }

    bool waitForEntries(std::size_t count)
    {
        // Waits until at least count entries appear, then requires exactly count, so extra or
        // repeated entries fail.
        return runUntil([&] { return entryCount(readFile(today())) >= count; }, "the entries in today's file") && entryCount(readFile(today())) == count;
    }

    std::shared_ptr<SULogLocalFileHandler> handler;
};

TEST_F(SULogLocalFileHandlerTest, EntriesFollowTheDeviceHeaderEachWithAnEmptyLine)
{
    SULog::logLevel(1, kTag, "orgUrl:{}", "http://a/b?x=1%20");
    // Level 1 prints as DEBUG and level 6 as DISABLED; the percent sign in the argument passes
    // through the formatter untouched.
    SULog::logLevel(6, kTag, "six");
    // One virtual second lets the timer write the cache.
    runFor(1);
    ASSERT_TRUE(waitForEntries(2));

    std::string tid = "tid:" + std::to_string(gettid());
    auto text = readFile(today());
    std::regex header("System Version: .*\nSystem Name: .*\nName: .*\nModel: .*\nLocalized Model: .*\n");
    std::smatch found;
    // match_continuous anchors the header at the very start of the file.
    ASSERT_TRUE(std::regex_search(text, found, header, std::regex_constants::match_continuous));
    EXPECT_EQ(text.substr(found.length()),
        "2026-12-12 10:00:00 " + tid + " [DEBUG] LogTest (run)::orgUrl:http://a/b?x=1%20 \n\n"
        "2026-12-12 10:00:00 " + tid + " [DISABLED] LogTest (run)::six \n\n");

    SULog::logLevel(1, kTag, "later");
    runFor(1);
    ASSERT_TRUE(waitForEntries(3));
    auto later = readFile(today());
    // The earlier text is unchanged, so later passes append rather than rewrite.
    EXPECT_EQ(later.substr(0, text.size()), text);
    // One virtual second has passed, so the third entry's time is one second later.
    EXPECT_EQ(later.substr(text.size()), "2026-12-12 10:00:01 " + tid + " [DEBUG] LogTest (run)::later \n\n");
}

TEST_F(SULogLocalFileHandlerTest, LogFilesAndTheirArchiveAreTheUsersAlone)
{
    // A usual mask, which leaves new files readable to everyone.
    const mode_t previousMask = ::umask(022);
    SULog::logLevel(1, kTag, "entry");
    runFor(1);
    const bool written = waitForEntries(1);
    // The archive is made while the loose mask is still set, and the mask is restored before any
    // assertion can end the test.
    const auto archive = handler->archiveToZip();
    ::umask(previousMask);
    ASSERT_TRUE(written);
    ASSERT_TRUE(archive);
    const auto mode = [](const fs::path& path) { return static_cast<unsigned>(fs::status(path).permissions()); };
    // The folder is 0700 and the files 0600, where the 022 mask alone would have left them
    // readable to others.
    EXPECT_EQ(mode(logs()), 0700u);
    EXPECT_EQ(mode(today()), 0600u);
    EXPECT_EQ(mode(*archive), 0600u);
}

TEST_F(SULogLocalFileHandlerTest, EntryTimesFollowTheDeviceSettingsWithinOneSecond)
{
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        { "time zone", [] { NSTimeZone::setSystemTimeZone(*NSTimeZone::timeZoneWithName("Asia/Shanghai")); } },
        { "locale", [] { NSLocale::setCurrentLocale(NSLocale::localeWithLocaleIdentifier("ar")); } },
    };
    SULog::logLevel(1, kTag, "before");
    std::vector<std::string> times { SUDateUtils::getCurrentDateTimeString() };
    for (const auto& c : cases) {
        // Each change happens before logging and the time is read right after, so each entry
        // should carry the new setting's time text.
        c.change();
        SULog::logLevel(1, kTag, "{}", c.name);
        times.push_back(SUDateUtils::getCurrentDateTimeString());
    }
    // flush writes the cache now, without waiting for the timer.
    handler->flush();

    // The day file's name is written in the device's locale too.
    std::istringstream lines(readFile(handler->getDefaultLogPath()));
    std::string line;
    // Skips the five header lines.
    for (int i = 0; i < 5; ++i)
        std::getline(lines, line);
    for (std::size_t i = 0; i < times.size(); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            // Each change alters the time text, so a setting that was not picked up would show as
            // an equal pair.
            EXPECT_NE(times[i], times[i - 1]);
        }
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_TRUE(line.starts_with(times[i] + " tid:")) << line;
        // Skips the empty line after each entry.
        std::getline(lines, line);
    }
}

TEST_F(SULogLocalFileHandlerTest, DayFilesFollowTheLocalDate)
{
    struct Case {
        const char* zone;
        const char* name;
    };
    // Fourteen hours ahead, 10:00 UTC is midnight of the next day; eight hours behind, it is 02:00
    // on the same date.
    const Case cases[] = {
        { "UTC", "log-2026-12-12-logger.txt" },
        { "Pacific/Kiritimati", "log-2026-12-13-logger.txt" },
        { "America/Los_Angeles", "log-2026-12-12-logger.txt" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        NSTimeZone::setSystemTimeZone(*NSTimeZone::timeZoneWithName(c.zone));
        EXPECT_EQ(handler->getLogFileNameByDate(NSDate::date()), c.name);
        // getDefaultLogPath follows the zone at each call.
        EXPECT_EQ(handler->getDefaultLogPath(), (logs() / c.name).string());
    }
}

TEST_F(SULogLocalFileHandlerTest, FirstPassOfANewDayStartsAFileWithTheHeader)
{
    SULog::logLevel(1, kTag, "before midnight");
    runFor(1);
    ASSERT_TRUE(waitForEntries(1));

    // Local midnight has passed once the device is fourteen hours ahead.
    NSTimeZone::setSystemTimeZone(*NSTimeZone::timeZoneWithName("Pacific/Kiritimati"));
    SULog::logLevel(1, kTag, "after midnight");
    runFor(1);
    auto tomorrow = logs() / "log-2026-12-13-logger.txt";
    // The new day's first pass starts a new file rather than appending to the previous day's.
    ASSERT_TRUE(runUntil([&] { return entryCount(readFile(tomorrow)) == 1; }, "the entry in tomorrow's file"));
    EXPECT_TRUE(readFile(tomorrow).starts_with("System Version: "));
    EXPECT_THAT(readFile(tomorrow), ::testing::HasSubstr("after midnight"));
    // The previous day's file keeps only its own entry.
    EXPECT_EQ(entryCount(readFile(today())), 1u);
}

TEST_F(SULogLocalFileHandlerTest, OneSecondTimerFlushesTheCache)
{
    SULog::logLevel(1, kTag, "cached");
    runFor(0.5);
    // Half a second in, the timer has not fired, so no pass has reported a date.
    EXPECT_FALSE(runUntil([&] { return handler->lastWriteLogDate().has_value(); }, kQuietBound));

    runFor(0.5);
    ASSERT_TRUE(waitForEntries(1));
    // The writer posts the time of the batch back once the batch is on disk.
    ASSERT_TRUE(runUntil([&] { return handler->lastWriteLogDate().has_value(); }, "the write"));
    // The reported date is the current virtual time.
    EXPECT_EQ(handler->lastWriteLogDate(), NSDate::date());
}

TEST_F(SULogLocalFileHandlerTest, OverAThousandCachedLinesFlushWithoutTheTimer)
{
    // Exactly 1000 lines stay cached, so it takes one more to start a pass.
    for (int i = 0; i < 1000; ++i)
        SULog::logLevel(1, kTag, "line {}", i);
    // A pass would report its date back to the main loop well within the bound.
    EXPECT_FALSE(runUntil([&] { return handler->lastWriteLogDate().has_value(); }, kQuietBound));

    // Since no date was posted within kQuietBound of real time, no pass ran; the
    // thousand-and-first line then triggers one at once, with no runFor to fire the timer.
    SULog::logLevel(1, kTag, "line 1000");
    EXPECT_TRUE(waitForEntries(1001));
}

TEST_F(SULogLocalFileHandlerTest, ReleasedSharedLoggerWritesWhatItHolds)
{
    for (int i = 0; i < 3; ++i)
        SULog::logLevel(1, kTag, "line {}", i);
    handler.reset();
    // Releasing the last owner writes the cached lines, so the file is complete right after
    // resetAll.
    kovaline::SharedInstances::resetAll();
    EXPECT_EQ(entryCount(readFile(today())), 3u);
}

TEST_F(SULogLocalFileHandlerTest, LinesHeldAtANormalExitReachTheFile)
{
    // The child process runs this test again from its start and writes into this process's home.
    shareFoldersWithDeathTests();
    // exit(0) runs normal exit handling, which must write the 500 cached lines before the process
    // ends.
    EXPECT_EXIT(
        {
            for (int i = 0; i < 500; ++i)
                SULog::logLevel(1, kTag, "line {}", i);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // The parent reads the child's file from the shared home.
    EXPECT_EQ(entryCount(readFile(today())), 500u);
}

TEST_F(SULogLocalFileHandlerTest, PassWithEmptyCacheLeavesNoTrace)
{
    // A pass over an empty cache creates no file and reports no date.
    handler->writeLog();
    runFor(3);
    EXPECT_FALSE(runUntil([&] { return handler->lastWriteLogDate().has_value(); }, kQuietBound));
    EXPECT_FALSE(fs::exists(today()));
}

TEST_F(SULogLocalFileHandlerTest, DayFileThatCannotBeOpenedIsSkipped)
{
    // A directory at the day file's path makes opening it fail.
    fs::create_directory(today());
    SULog::logLevel(1, kTag, "lost");
    runFor(1);
    // The failed pass still reports its time back.
    ASSERT_TRUE(runUntil([&] { return handler->lastWriteLogDate().has_value(); }, "the write"));

    fs::remove(today());
    SULog::logLevel(1, kTag, "kept");
    runFor(1);
    ASSERT_TRUE(waitForEntries(1));
    // The lines of the failed pass are dropped, not kept for a later pass.
    EXPECT_THAT(readFile(today()), ::testing::Not(::testing::HasSubstr("lost")));
}

TEST_F(SULogLocalFileHandlerTest, PurgeKeepsTheGivenNumberOfDays)
{
    struct Case {
        int32_t days;
        std::vector<std::string> kept;
    };
    const std::vector<std::string> present = {
        "log-2026-12-09-logger.txt", "log-2026-12-10-logger.txt", "log-2026-12-11-logger.txt",
        "log-2026-12-12-logger.txt", "log.zip", "notes.txt",
    };
    // With 3 the three newest days remain, with 1 only the newest, and zero or negative counts
    // leave nothing.
    const Case cases[] = {
        { 3, { "log-2026-12-10-logger.txt", "log-2026-12-11-logger.txt", "log-2026-12-12-logger.txt" } },
        { 1, { "log-2026-12-12-logger.txt" } },
        { 0, {} },
        { -2, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        // Files are recreated in each case because the previous purge removed them.
        for (const auto& name : present)
            writeFile(name, "x");
        fs::create_directory(logs() / "stray");

        handler->clearLogsByDay(c.days);

        std::vector<std::string> kept;
        for (const auto& item : fs::directory_iterator(logs()))
            kept.push_back(item.path().filename().string());
        std::sort(kept.begin(), kept.end());
        // Non-day files and the stray folder are removed as well, leaving only the kept day files
        // in name order.
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(SULogLocalFileHandlerTest, FileListHoldsTxtAnywhereInAnyCase)
{
    for (const auto& name : { "log-2026-12-12-logger.txt", "OLD.TXT.bak", "log.zip", "readme.md" })
        writeFile(name, "x");
    // Names containing txt in any case match; ElementsAre fixes the order, with the upper-case
    // name first.
    EXPECT_THAT(handler->getLogFilesList(),
        ElementsAre((logs() / "OLD.TXT.bak").string(), (logs() / "log-2026-12-12-logger.txt").string()));
}

TEST_F(SULogLocalFileHandlerTest, NoLogFilesMeansNoArchive)
{
    writeFile("log.zip", "previous");
    EXPECT_EQ(handler->archiveToZip(), std::nullopt);
    // With nothing to pack, an existing archive is left as it was.
    EXPECT_EQ(readFile(logs() / "log.zip"), "previous");
}

TEST_F(SULogLocalFileHandlerTest, ArchiveHoldsEveryLogFileUnderItsName)
{
    // A file of 200001 bytes, Chinese text, and an empty file with an odd name must each survive
    // the archive.
    const std::vector<std::pair<std::string, std::string>> files = {
        { "log-2026-12-11-logger.txt", std::string(200000, 'a') + "\n" },
        { "log-2026-12-12-logger.txt", "2026-12-12 10:00:00 tid:1 [DEBUG] 数据 \n\n" },
        { "Old.TXT.1", "" },
    };
    for (const auto& [name, text] : files)
        writeFile(name, text);
    // The old archive must be replaced, not added to.
    writeFile("log.zip", "previous");

    auto path = handler->archiveToZip();
    ASSERT_EQ(path, (logs() / "log.zip").string());

    // unzip -t checks every entry's CRC; the tool must be on the PATH.
    auto test = runCommand("unzip -t " + *path);
    EXPECT_EQ(test.status, 0) << test.output;
    EXPECT_THAT(test.output, ::testing::HasSubstr("No errors detected"));
    std::vector<std::string> names;
    std::istringstream listing(runCommand("unzip -Z1 " + *path).output);
    for (std::string name; std::getline(listing, name);)
        names.push_back(name);
    EXPECT_THAT(names, ::testing::UnorderedElementsAre(files[0].first, files[1].first, files[2].first));
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        // Each entry extracts byte for byte, including the empty file and the Chinese text.
        EXPECT_EQ(runCommand("unzip -p " + *path + " " + name).output, text);
    }
}

TEST_F(SULogLocalFileHandlerTest, FailedArchiveLeavesNoneAndLogsTheError)
{
    writeFile(kToday, "entry \n\n");
    // A directory with .txt in its name counts as a log file but cannot be read, so the archive
    // fails.
    fs::create_directory(logs() / "unreadable.txt");

    EXPECT_EQ(handler->archiveToZip(), std::nullopt);
    EXPECT_FALSE(fs::exists(logs() / "log.zip"));

    runFor(1);
    // The handler logs the error through SULog, which adds a second entry after the one written
    // above.
    ASSERT_TRUE(waitForEntries(2));
    auto text = readFile(today());
    EXPECT_THAT(text,
        ::testing::HasSubstr("[ERROR] SULogLocalFileHandler (-[SULogLocalFileHandler ErrorMessage:])"
                             "::SULogLocalFileHandler::zip error msg cannot read "
            + (logs() / "unreadable.txt").string() + " \n\n"));
}

class RecordingZipDelegate : public SULogZipDelegate {
public:
    void logZipFinishToPath(const std::optional<std::string>& path) override
    {
        onMainThread = kovaline::isMainThread();
        reported = path;
        calls++;
    }

    // The count is polled by runUntil's predicate; onMainThread records where the call ran.
    std::atomic<int> calls = 0;
    bool onMainThread = false;
    std::optional<std::string> reported;
};

TEST_F(SULogLocalFileHandlerTest, BackgroundArchiveReportsOnTheMainThread)
{
    struct Case {
        const char* name;
        bool withLogFile;
        std::optional<std::string> expected;
    };
    // The first case runs before any log file exists, so it has nothing to pack.
    const Case cases[] = {
        { "nothing to pack", false, std::nullopt },
        { "packed", true, (logs() / "log.zip").string() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withLogFile)
            writeFile(kToday, "entry \n\n");
        auto delegate = std::make_shared<RecordingZipDelegate>();
        SULog::asynchronousArchiveLogsToZipWithDelegate(delegate);
        // No call yet: the archive runs in the background and reports later.
        EXPECT_EQ(delegate->calls, 0);
        ASSERT_TRUE(runUntil([&] { return delegate->calls > 0; }, "the delegate's call"));
        EXPECT_TRUE(delegate->onMainThread);
        // Nothing to pack reports an empty path, and a packed archive reports its path.
        EXPECT_EQ(delegate->reported, c.expected);
    }
}

TEST_F(SULogLocalFileHandlerTest, ThreadsLoggingAtOnceLoseNoLine)
{
    struct Case {
        const char* name;
        int lines;
        std::size_t padding;
    };
    // The second logs more than the cache holds: threads then wait for the writer to make room.
    const Case cases[] = {
        { "within the cache", 400, 0 },
        { "past the cache's bound", 1500, 300 },
    };
    constexpr int kThreads = 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file gives each case a fresh file, whose header the reader below skips.
        fs::remove(today());
        const std::string padding(c.padding, 'x');
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // Level 2 prints as INFO, and the padding makes the second case's lines long.
            threads.emplace_back([t, &c, &padding] {
                for (int i = 0; i < c.lines; ++i)
                    SULog::logLevel(2, kTag, "t{}-{}{}", t, i, padding);
            });
        }
        for (auto& thread : threads)
            thread.join();
        runFor(1);
        // Eight threads of 400 lines make 3200 entries, and eight of 1500 make 12000.
        ASSERT_TRUE(waitForEntries(static_cast<std::size_t>(kThreads * c.lines)));

        std::vector<int> nextLine(kThreads, 0);
        std::regex entry(R"(2026-12-12 10:00:\d\d tid:\d+ \[INFO\] LogTest \(run\)::t(\d+)-(\d+)x* )");
        std::istringstream lines(readFile(today()));
        std::string line;
        for (int i = 0; i < 5; ++i)
            std::getline(lines, line);
        while (std::getline(lines, line)) {
            std::smatch match;
            ASSERT_TRUE(std::regex_match(line, match, entry)) << line;
            int thread = std::stoi(match[1]);
            // Lines of one thread must appear in the order it logged them, though threads
            // interleave.
            EXPECT_EQ(std::stoi(match[2]), nextLine[thread]++) << "lines of one thread keep their order";
            ASSERT_TRUE(std::getline(lines, line));
            ASSERT_EQ(line, "");
        }
        // Every thread's counter reached its line count, so no line was lost.
        EXPECT_THAT(nextLine, ::testing::Each(c.lines));
    }
}

}
