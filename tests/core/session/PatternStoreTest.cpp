/*
 * Tests the pattern store against its real file under the test's home folder. It checks the modes
 * left on the file and its folder, the save, read and remove cycle keyed by phone, and how each
 * call answers when the store's path cannot be opened. Every call builds a new PatternStore, so
 * only the file on disk carries state between steps. Cases are tables walked in a loop, with
 * SCOPED_TRACE naming the failing row.
 */
#include "core/session/PatternStore.h"

#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

namespace kovaline {
namespace {

constexpr const char* kPhone = "13300000001";
constexpr const char* kOtherPhone = "13300000002";

class PatternStoreTest : public PlatformTest {
protected:
    static mode_t modeOf(const std::string& path)
    {
        struct stat status {};
        EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
        // Masking with 0777 keeps only the permission bits and drops the file-type bits, so a
        // regular file reads as 0600 rather than 0100600.
        return status.st_mode & 0777;
    }

    static std::string folder() { return std::filesystem::path(store().path()).parent_path().string(); }

    // The store of the test's home folder.
    static PatternStore store() { return PatternStore(); }
};

TEST_F(PatternStoreTest, TheFileAndItsFolderAreTheUsersAlone)
{
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<bool()> write;
    };
    const Case cases[] = {
        { "first launch", [] {}, [] { return store().create(); } },
        { "older run's open modes", [] {
             // Loosening the modes after creation means the later save must tighten them again,
             // not only set them when the file is first made.
             ASSERT_TRUE(store().create());
             ::chmod(folder().c_str(), 0755);
             ::chmod(store().path().c_str(), 0644);
         },
            [] { return store().save(kPhone, "digest"); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the folder, so the first case really creates both the folder
        // and the file.
        std::filesystem::remove_all(folder());
        c.before();
        ASSERT_TRUE(c.write());
        EXPECT_EQ(modeOf(store().path()), 0600u);
        EXPECT_EQ(modeOf(folder()), 0700u);
    }
}

TEST_F(PatternStoreTest, RowsAreSavedReadAndDeletedByPhone)
{
    // A phone carrying a quote and an OR clause, checked to land in a row of its own and to touch
    // neither other phone's row.
    const std::string quoting = std::string(kPhone) + "' or '1'='1";
    ASSERT_TRUE(store().create());
    EXPECT_EQ(store().hasPattern(kPhone), false);
    EXPECT_EQ(store().hasPattern(std::nullopt), false);

    struct Step {
        const char* name;
        std::function<bool()> change;
        std::optional<std::string> phoneDigest;
        std::optional<std::string> otherDigest;
    };
    // Steps run in order and build on one another: "update" overwrites the row "insert" made. Both
    // later deletes of kPhone must still return true, so removing an absent row or no phone counts
    // as success.
    const Step steps[] = {
        { "insert", [] { return store().save(kPhone, "first"); }, "first", std::nullopt },
        { "update", [] { return store().save(kPhone, "second"); }, "second", std::nullopt },
        { "another phone", [] { return store().save(kOtherPhone, "other"); }, "second", "other" },
        { "a phone that reads as SQL", [&] { return store().save(quoting, "quoted"); }, "second", "other" },
        { "delete", [] { return store().remove(kPhone); }, std::nullopt, "other" },
        { "delete what is not there", [] { return store().remove(kPhone); }, std::nullopt, "other" },
        { "delete without a phone", [] { return store().remove(std::nullopt); }, std::nullopt, "other" },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(step.change());
        EXPECT_EQ(store().digest(kPhone), step.phoneDigest);
        EXPECT_EQ(store().hasPattern(kPhone), step.phoneDigest.has_value());
        EXPECT_EQ(store().digest(kOtherPhone), step.otherDigest);
    }
    EXPECT_EQ(store().digest(quoting), "quoted");
}

TEST_F(PatternStoreTest, AStoreThatCannotBeOpenedAnswersNothingAndFailsItsWrites)
{
    // Turns the store's own path into a directory with a folder inside, so the store cannot open
    // it as its file.
    std::filesystem::create_directories(store().path() + "/folder");
    std::string error;
    EXPECT_FALSE(store().create(&error));
    EXPECT_FALSE(error.empty());
    // nullopt here means no answer at all, unlike the false returned when the store opens but
    // holds no row.
    EXPECT_EQ(store().hasPattern(kPhone), std::nullopt);
    EXPECT_EQ(store().digest(kPhone), std::nullopt);
    EXPECT_FALSE(store().save(kPhone, "digest"));
    EXPECT_FALSE(store().remove(kPhone));
}

}
}
