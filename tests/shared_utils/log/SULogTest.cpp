/*
 * Tests the static SULog logger by installing a RecordingHandler before each case, so every write
 * that passes the logger's checks lands in the handler's list with its level. The cases cover
 * level names, the enable flag and record level filter, how tags and arguments are joined, the
 * one-shot skip flag, custom tags, and the forwarding of clear and archive calls to the handler. A
 * second fixture installs no handler and checks the defaults the logger builds for itself. Because
 * SULog state is static, each case sets whatever flags it depends on.
 */
#include "shared_utils/log/SULog.h"

#include "shared_utils/log/SULogHandlerProtocal.h"
#include "shared_utils/log/SULogLocalFileHandler.h"
#include "tests/support/PlatformTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <utility>

namespace {

// Keeps what the logger hands over, and answers with a chosen result.
class RecordingHandler : public SULogHandlerProtocal {
public:
    // Stores the joined message and level, then returns `answer`; SULog::logLevel passes this
    // result back to its caller.
    bool writeLog(const std::string& message, int32_t level) override
    {
        written.emplace_back(message, level);
        return answer;
    }
    // Records each day count so the forwarding from setExpiredDay can be checked.
    void clearLogsByDay(int32_t days) override { clearedDays.push_back(days); }
    std::vector<std::string> getLogFilesList() override { return {}; }
    // A fixed result, so archiveLogsToZip can be compared against the handler's answer.
    std::optional<std::string> archiveToZip() override { return "archive"; }
    void asynchronousArchiveLogsToZipWithDelegate(std::shared_ptr<SULogZipDelegate>) override { }

    std::vector<std::pair<std::string, int32_t>> written;
    std::vector<int32_t> clearedDays;
    bool answer = true;
};

class SULogTest : public kovaline::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Installs the recorder before each case, so writes reach it rather than the default file
        // handler.
        SULog::setHandler(handler);
    }

    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
};

using Written = std::vector<std::pair<std::string, int32_t>>;

TEST_F(SULogTest, LevelNames)
{
    // Levels 0 to 5 have names, 7 is the custom tag level that customLog writes at, and 6 or
    // anything outside 0 to 7 reads "DISABLED".
    const std::vector<std::pair<int32_t, std::string>> cases = {
        { 0, "VERBOSE" }, { 1, "DEBUG" }, { 2, "INFO" }, { 3, "WARN" }, { 4, "ERROR" }, { 5, "ASSERT" },
        { 6, "DISABLED" }, { 7, "Custom" }, { 8, "DISABLED" }, { -1, "DISABLED" },
    };
    for (const auto& [level, name] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(SULog::getLevelString(level), name);
    }
}

// Levels compare as unsigned, so -1 is the largest value: it passes any record level, and a record
// level of -1 lets only -1 through. For example, record level 3 drops level 2 and passes 6 and 7.
TEST_F(SULogTest, FilterComparesLevelsUnsigned)
{
    struct Case {
        const char* name;
        bool enable;
        int32_t recordLevel;
        int32_t level;
        bool written;
    };
    const Case cases[] = {
        { "off by default", false, 0, 5, false },
        { "below the record level", true, 3, 2, false },
        { "at the record level", true, 3, 3, true },
        { "level 6", true, 3, 6, true },
        { "custom level", true, 3, 7, true },
        { "negative level is above every other", true, 5, -1, true },
        { "record level -1 drops the rest", true, -1, 5, false },
        { "record level -1 passes -1", true, -1, -1, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so the comparison sees only this case's writes.
        handler->written.clear();
        SULog::setLogEnable(c.enable);
        SULog::setRecordLevel(c.recordLevel);
        // The tagged form joins tag and formatted message with "::", so "n={}" with 1 becomes "Tag
        // (f)::n=1"; the plain form below is written unchanged.
        EXPECT_EQ(SULog::logLevel(c.level, "Tag (f)", "n={}", 1), c.written);
        EXPECT_EQ(SULog::logLevel(c.level, "plain"), c.written);
        Written expected;
        if (c.written)
            expected = { { "Tag (f)::n=1", c.level }, { "plain", c.level } };
        EXPECT_EQ(handler->written, expected);
    }
}

TEST_F(SULogTest, TagsAndMessagesAreWrittenLiterally)
{
    SULog::setLogEnable(true);
    SULog::addCustomLogTag("50%s");

    // Only the format's "{}" is filled and the argument is not scanned again, so "%s{}%n" lands
    // verbatim. The tag and the single-argument call below are never formatted.
    EXPECT_TRUE(SULog::logLevel(1, "Cls (-[Cls %@ {}])", "value:{} %d", "%s{}%n"));
    EXPECT_TRUE(SULog::logLevel(2, "100%% {0} %n"));
    // Custom writes come out as "(tag): message", or "prefix::(tag): message" in the
    // three-argument form, always at level 7.
    EXPECT_TRUE(SULog::customLog("50%s", "%@ {}"));
    EXPECT_TRUE(SULog::customLog("50%s", "B%d", "x{}%"));

    Written expected = {
        { "Cls (-[Cls %@ {}])::value:%s{}%n %d", 1 },
        { "100%% {0} %n", 2 },
        { "(50%s): %@ {}", 7 },
        { "B%d::(50%s): x{}%", 7 },
    };
    EXPECT_EQ(handler->written, expected);
}

TEST_F(SULogTest, SkipFlagDropsOnlyTheNextCall)
{
    SULog::skipNextLogging();
    // The flag is used up even though logging is off, so the first call after enabling still
    // writes.
    EXPECT_FALSE(SULog::logLevel(1, "Tag", "consumes the flag while off"));
    SULog::setLogEnable(true);
    EXPECT_TRUE(SULog::logLevel(1, "Tag", "written"));

    SULog::skipNextLogging();
    EXPECT_FALSE(SULog::logLevel(1, "dropped"));
    EXPECT_TRUE(SULog::logLevel(1, "written too"));

    EXPECT_EQ(handler->written, (Written { { "Tag::written", 1 }, { "written too", 1 } }));
}

TEST_F(SULogTest, CustomTagsBypassTheFilter)
{
    // Logging stays disabled throughout; a custom write depends only on its tag being registered.
    EXPECT_FALSE(SULog::customLog("A", "never added"));

    SULog::addCustomLogTag("A");
    EXPECT_TRUE(SULog::customLog("A", "x"));
    EXPECT_TRUE(SULog::customLog("A", "B", "y"));
    // The registered tag must come first; "A" in second place does not count.
    EXPECT_FALSE(SULog::customLog("B", "A", "wrong tag is the custom one"));

    SULog::removeCustomLogTag("A");
    EXPECT_FALSE(SULog::customLog("A", "removed"));

    EXPECT_EQ(handler->written, (Written { { "(A): x", 7 }, { "B::(A): y", 7 } }));
}

TEST_F(SULogTest, HandlerAnswerIsReturned)
{
    SULog::setLogEnable(true);
    handler->answer = false;
    EXPECT_FALSE(SULog::logLevel(1, "refused"));
    // The refused write still reached the handler exactly once.
    EXPECT_EQ(handler->written.size(), 1u);
}

TEST_F(SULogTest, HandlerOperationsAreForwarded)
{
    SULog::setExpiredDay(5);
    EXPECT_EQ(handler->clearedDays, std::vector<int32_t> { 5 });
    EXPECT_EQ(SULog::archiveLogsToZip(), "archive");
    EXPECT_EQ(SULog::getHandler(), handler);
}

TEST_F(SULogTest, WithoutHandlerNothingIsWritten)
{
    // With no handler, writes report failure, archiving yields nullopt and setExpiredDay does
    // nothing; the detached recorder receives nothing.
    SULog::setHandler(nullptr);
    SULog::setLogEnable(true);
    EXPECT_FALSE(SULog::logLevel(1, "Tag", "lost"));
    EXPECT_EQ(SULog::archiveLogsToZip(), std::nullopt);
    SULog::setExpiredDay(1);
    EXPECT_TRUE(handler->written.empty());
}

// Installs no handler, so the logger creates its default one on first use.
class SULogDefaultsTest : public kovaline::PlatformTest { };

TEST_F(SULogDefaultsTest, FirstCallMakesTheFileHandlerThatPurgesOldDays)
{
    auto logs = std::filesystem::path(home()) / "Library/Caches/logs";
    std::filesystem::create_directories(logs);
    // Places an old log file where the default file handler keeps its logs.
    std::ofstream(logs / "log-2026-12-01-logger.txt") << "old";

    // Even a call dropped by the disabled filter creates the handler and purges old files.
    EXPECT_FALSE(SULog::logLevel(5, "Tag", "off by default"));

    EXPECT_FALSE(SULog::logEnable());
    EXPECT_EQ(SULog::recordLevel(), 0);
    EXPECT_NE(std::dynamic_pointer_cast<SULogLocalFileHandler>(SULog::getHandler()), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(logs));
}

// Making the file handler creates the logs folder, and a failure there is logged: that line
// must not wait for the logger that is being made.
TEST_F(SULogDefaultsTest, FolderFailureWhileTheLoggerIsMadeDoesNotWaitForIt)
{
    const auto caches = std::filesystem::path(home()) / "Library/Caches";
    std::filesystem::remove_all(caches);
    std::filesystem::create_directories(caches.parent_path());
    // Replaces Caches with a plain file, so the logs folder under it cannot be created.
    std::ofstream(caches) << "not a folder";

    // The first call, which builds the handler; the test needs it to return.
    SULog::setLogEnable(true);

    EXPECT_TRUE(SULog::logEnable());
    EXPECT_NE(std::dynamic_pointer_cast<SULogLocalFileHandler>(SULog::getHandler()), nullptr);
    EXPECT_TRUE(SULog::logLevel(3, "Tag", "after"));
}

}
