/*
 * Tests the file helpers under the fixture's home directory: file names made from addresses,
 * folder creation under Caches and Documents, saving and reading data, existence checks and disk
 * space. A LogRecorder set as the SULog handler catches each failure message with its level.
 */
#include "shared_utils/foundation/SUFileUtils.h"

#include "shared_utils/log/SULog.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlatformTest.h"

#include <filesystem>
#include <fstream>

namespace {

class SUFileUtilsTest : public kovaline::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        SULog::setHandler(log);
        SULog::setLogEnable(true);
    }

    // Collects every logged line and level, so a test can check exactly which failures were
    // reported.
    std::shared_ptr<kovaline::LogRecorder> log = std::make_shared<kovaline::LogRecorder>();
    std::string caches() const { return home() + "/Library/Caches"; }
    std::string documents() const { return home() + "/Documents"; }
};

TEST_F(SUFileUtilsTest, FileNameFromAnAddressStaysInsideItsFolder)
{
    struct Case {
        const char* name;
        std::optional<std::string> address;
        const char* fileName;
    };
    // Path parts are joined with "-", a host alone stands in for an empty path, and nil gives "".
    // A bare word, or a path made only of "." or "..", falls back to "defaults". A ".." with more
    // after it is kept only inside one name, so the name holds no "/" to leave the folder.
    const Case cases[] = {
        {"scheme, host and path", "http://host/a/b/c.mp3", "a-b-c.mp3"},
        {"query passes", "http://host/a?x=1", "a?x=1"},
        {"host only", "http://host", "host"},
        {"bare word", "word", "defaults"},
        {"nil", std::nullopt, ""},
        {"dot-dot path", "http://host/..", "defaults"},
        {"dot path", "http://host/.", "defaults"},
        {"dot-dot host", "a/b/..", "defaults"},
        {"dot-dot inside a longer path", "http://host/../x", "..-x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SUFileUtils::getUrlFileName(c.address), c.fileName);
    }
    // Names from filePathByURL go into Caches/default.
    EXPECT_EQ(SUFileUtils::filePathByURL("http://host/.."), caches() + "/default/defaults");
}

TEST_F(SUFileUtilsTest, PathOperationsCreateTheirFolders)
{
    EXPECT_EQ(SUFileUtils::getCachePathWithFolder("logs"), caches() + "/logs");
    EXPECT_TRUE(std::filesystem::is_directory(caches() + "/logs"));
    EXPECT_EQ(SUFileUtils::getDocumentPathWithFolder("record/today", "a.m4a"), documents() + "/record/today/a.m4a");
    EXPECT_TRUE(std::filesystem::is_directory(documents() + "/record/today"));
    // The flag false picks Caches over Documents.
    EXPECT_EQ(SUFileUtils::getPathWithFolder("x", false), caches() + "/x");
}

TEST_F(SUFileUtilsTest, CreatePathAcceptsAnExistingFileAndRefusesAPathBelowOne)
{
    // Without a folder, cache data goes into Caches/default.
    ASSERT_TRUE(SUFileUtils::saveDataToCache("bytes", "plain"));
    const std::string file = caches() + "/default/plain";
    // An existing regular file counts as the path existing and logs nothing.
    EXPECT_TRUE(SUFileUtils::createPath(file));
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_TRUE(log->lines.empty());

    // A path below a regular file cannot be created. Both calls fail, and saveData logs its own
    // line besides the createPath line.
    EXPECT_FALSE(SUFileUtils::createPath(file + "/below"));
    EXPECT_FALSE(SUFileUtils::saveData("x", file + "/below", "name"));
    const std::vector<std::string> failures = {
        "SUFileUtils (+[SUFileUtils createPath:])::create file fail",
        "SUFileUtils (+[SUFileUtils createPath:])::create file fail",
        "SUFileUtils (+[SUFileUtils saveData:path:fileName:])::create file fail",
    };
    EXPECT_EQ(log->lines, failures);
    // All three failures are logged at level 3.
    EXPECT_EQ(log->levels, std::vector<int32_t>(3, 3));
}

TEST_F(SUFileUtilsTest, SavedDataReadsBackAndIsReplaced)
{
    ASSERT_TRUE(SUFileUtils::saveDataToDocument("first", "folder", "file.bin"));
    // The second save replaces the first, so only "second" reads back.
    ASSERT_TRUE(SUFileUtils::saveDataToDocument("second", "folder", "file.bin"));
    EXPECT_EQ(SUFileUtils::getDataFromDocumentFolder("folder", "file.bin"), "second");
    EXPECT_TRUE(SUFileUtils::saveDataToDocument("d", "in-default"));
    EXPECT_EQ(SUFileUtils::getDataFromDocument("in-default"), "d");
    EXPECT_FALSE(SUFileUtils::getDataFromCache("missing"));

    EXPECT_TRUE(SUFileUtils::isFileExistInDocumentFolder("folder", "file.bin"));
    EXPECT_FALSE(SUFileUtils::isFileExistInCache("file.bin"));
    // With no file name, the folder itself is checked.
    EXPECT_TRUE(SUFileUtils::isFileExistInPath(documents() + "/folder", std::nullopt));
    EXPECT_FALSE(SUFileUtils::isFileExistInPath(documents() + "/nowhere", std::nullopt));
}

TEST_F(SUFileUtilsTest, DiskSpaceOfTheHomeFileSystem)
{
    // Total space must be positive and no smaller than free space. Used space must not be
    // negative.
    EXPECT_GT(SUFileUtils::totalDiskSpaceInBytes(), 0);
    EXPECT_GE(SUFileUtils::totalDiskSpaceInBytes(), SUFileUtils::freeDiskSpaceInBytes());
    EXPECT_GE(SUFileUtils::usedDiskSpaceInBytes(), 0);
}

}
