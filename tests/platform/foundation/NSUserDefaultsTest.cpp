/*
 * Tests that the standard defaults write their values to a private JSON file under the test home
 * and read them back after `SharedInstances::resetAll` forces a fresh instance. The fixture's
 * `reopened` drops every shared instance and opens the defaults again, which is how each test
 * checks what really reached the file. The cases cover typed values, removal, changes kept without
 * `synchronize`, writes killed part way, the platform's conversions between types, and a damaged
 * file.
 */
#include "platform/foundation/NSUserDefaults.h"

#include "platform/foundation/SharedInstances.h"
#include "tests/support/KilledWriter.h"
#include "tests/support/PlatformTest.h"

#include <functional>

#include <sys/stat.h>

namespace {

class NSUserDefaultsTest : public kovaline::PlatformTest {
protected:
    // The file the standard defaults are stored in, under the per-test home.
    std::string file() const { return home() + "/Library/Preferences/standard.json"; }

    // After `resetAll` the next `standardUserDefaults` cannot answer from memory, so what it
    // returns shows what was saved.
    static std::shared_ptr<NSUserDefaults> reopened()
    {
        kovaline::SharedInstances::resetAll();
        return NSUserDefaults::standardUserDefaults();
    }
};

TEST_F(NSUserDefaultsTest, ValuesSurviveAReopenInAPrivateFile)
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject("13300000001", "loginPhone");
    defaults->setBool(true, "isFullLogin");
    defaults->setInteger(3, "tpwdErrorTimes_13300000001");
    // A fractional value checks that doubles are stored exactly, not rounded to an integer.
    defaults->setDouble(1797069600.5, "lastTpwdErrorTime_13300000001");
    defaults->setObject({{"a", 1}}, "dictionary");
    ASSERT_TRUE(defaults->synchronize());

    struct stat info {};
    ASSERT_EQ(stat(file().c_str(), &info), 0);
    // Only the owner may read or write the file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The test drops its own reference first, so the fresh instance cannot be this one.
    defaults.reset();
    defaults = reopened();
    EXPECT_EQ(defaults->stringForKey("loginPhone"), "13300000001");
    EXPECT_TRUE(defaults->boolForKey("isFullLogin"));
    EXPECT_EQ(defaults->integerForKey("tpwdErrorTimes_13300000001"), 3);
    EXPECT_EQ(defaults->doubleForKey("lastTpwdErrorTime_13300000001"), 1797069600.5);
    EXPECT_EQ(defaults->objectForKey("dictionary"), (nlohmann::json{{"a", 1}}));
}

TEST_F(NSUserDefaultsTest, ChangesNotSynchronizedAreKeptWhenTheDefaultsGoAway)
{
    // No `synchronize` here: the value must still reach the file when `reopened` drops this
    // instance.
    NSUserDefaults::standardUserDefaults()->setObject("123456", "vcode");
    EXPECT_EQ(reopened()->stringForKey("vcode"), "123456");
}

TEST_F(NSUserDefaultsTest, NullOrRemovalDeletesTheKey)
{
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject("a", "first");
    defaults->setObject("b", "second");
    // Setting null counts as a removal, just like `removeObjectForKey` on the next line.
    defaults->setObject(nullptr, "first");
    defaults->removeObjectForKey("second");
    defaults->synchronize();
    defaults.reset();
    defaults = reopened();
    EXPECT_FALSE(defaults->objectForKey("first"));
    EXPECT_FALSE(defaults->objectForKey("second"));
}

TEST_F(NSUserDefaultsTest, RemovingWhatIsNotThereLosesNoUnsavedChange)
{
    // Each case removes a key that is not there, after an unsaved change has been made, to check
    // that the no-op does not cause that change to be lost.
    struct Case {
        const char* name;
        std::function<void(NSUserDefaults&)> removeNothing;
    };
    const Case cases[] = {
        { "removal", [](NSUserDefaults& defaults) { defaults.removeObjectForKey("absent"); } },
        { "null value", [](NSUserDefaults& defaults) { defaults.setObject(nullptr, "absent"); } },
        { "removal after a synchronize", [](NSUserDefaults& defaults) {
             defaults.setObject("x", "other");
             defaults.synchronize();
             defaults.removeObjectForKey("absent");
         } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh instance whose saved file lacks `first`, so the `kept` set
        // below is the only change not yet written.
        auto defaults = reopened();
        defaults->removeObjectForKey("first");
        defaults->synchronize();
        defaults->setObject("kept", "first");
        c.removeNothing(*defaults);
        // Releasing the instance is the only thing that can save `kept`; the no-op removal must
        // not have made the instance count as saved.
        defaults.reset();
        EXPECT_EQ(reopened()->stringForKey("first"), "kept");
    }
}

TEST_F(NSUserDefaultsTest, WritesKilledAtRandomMomentsLoseNoValueAndLeaveNoTemporaryFile)
{
    // The helper gets a writer that saves a text and synchronizes, a reader that reopens the
    // defaults and reads the text back, and the preferences folder, which the test expects to hold
    // no leftover temporary file.
    kovaline::expectKilledWritesLoseNothing({
        [](const std::string& text) {
            NSUserDefaults::standardUserDefaults()->setObject(text, "loginPhone");
            NSUserDefaults::standardUserDefaults()->synchronize();
        },
        [] { return reopened()->stringForKey("loginPhone"); },
        home() + "/Library/Preferences",
    });
}

TEST_F(NSUserDefaultsTest, TypedReadsConvertLikeThePlatform)
{
    struct Case {
        const char* name;
        nlohmann::json stored;
        std::optional<std::string> text;
        bool flag;
        int64_t integer;
    };
    // Text reads as a flag and a number when it can: "42" gives true and 42, while "yes" gives
    // true but 0. A boolean has no string form but reads as 1, and an array yields none of the
    // three.
    const Case cases[] = {
        {"text yes", "yes", "yes", true, 0},
        {"text no", "no", "no", false, 0},
        {"numeric text", "42", "42", true, 42},
        {"integer", 7, "7", true, 7},
        {"boolean", true, std::nullopt, true, 1},
        {"array", nlohmann::json::array({1}), std::nullopt, false, 0},
    };
    auto defaults = NSUserDefaults::standardUserDefaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults->setObject(c.stored, "key");
        EXPECT_EQ(defaults->stringForKey("key"), c.text);
        EXPECT_EQ(defaults->boolForKey("key"), c.flag);
        EXPECT_EQ(defaults->integerForKey("key"), c.integer);
    }
    // A missing key reads as false and 0 rather than failing.
    EXPECT_FALSE(defaults->boolForKey("missing"));
    EXPECT_EQ(defaults->integerForKey("missing"), 0);
}

TEST_F(NSUserDefaultsTest, BrokenFileReadsAsEmpty)
{
    NSUserDefaults::standardUserDefaults()->setObject("x", "key");
    NSUserDefaults::standardUserDefaults()->synchronize();
    // Drop the open instance before breaking the file, so the read below has to go to the damaged
    // file.
    kovaline::SharedInstances::resetAll();
    FILE* out = fopen(file().c_str(), "w");
    ASSERT_NE(out, nullptr);
    fputs("{not json", out);
    fclose(out);
    // Text that is not JSON reads as empty defaults, with no exception.
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->objectForKey("key"));
}

}
