/*
 * Checks that keychain values outlive the shared instances, that a key builds its generic-password
 * query, and that unreadable items or interrupted saves lose nothing. SharedInstances::resetAll
 * stands for a reopen: it drops cached objects, so the load that follows reads stored data.
 */
#include "shared_utils/foundation/SUKeyChainUtils.h"

#include "platform/foundation/SharedInstances.h"
#include "shared_utils/log/SULog.h"
#include "tests/support/KilledWriter.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/PlatformTest.h"

#include <nlohmann/json.hpp>

namespace {

class SUKeyChainUtilsTest : public kovaline::PlatformTest { };

TEST_F(SUKeyChainUtilsTest, SavedValueSurvivesAReopenUntilDeleted)
{
    const std::string identifier = "0CC175B9C0F1B6A831C399E269772661";
    // The second save to the same key replaces the first.
    SUKeyChainUtils::save("Zavreth", "first");
    SUKeyChainUtils::save("Zavreth", identifier);
    kovaline::SharedInstances::resetAll();
    EXPECT_EQ(SUKeyChainUtils::load("Zavreth"), identifier);
    SUKeyChainUtils::deleteWithKey("Zavreth");
    kovaline::SharedInstances::resetAll();
    // After deletion and a reopen, load yields an empty result.
    EXPECT_FALSE(SUKeyChainUtils::load("Zavreth"));
}

TEST_F(SUKeyChainUtilsTest, QueryNamesTheKeyTwice)
{
    // The key is used as both service and account, and the item is readable after first unlock.
    const SecItemQuery query = SUKeyChainUtils::getKeychainQuery("Zavreth");
    EXPECT_EQ(query.itemClass, kSecClassGenericPassword);
    EXPECT_EQ(query.service, "Zavreth");
    EXPECT_EQ(query.account, "Zavreth");
    EXPECT_EQ(query.accessible, kSecAttrAccessibleAfterFirstUnlock);
}

TEST_F(SUKeyChainUtilsTest, ItemThatIsNoArchiveLoadsAsNothingAndIsLogged)
{
    const auto log = std::make_shared<kovaline::LogRecorder>();
    SULog::setHandler(log);
    SULog::setLogEnable(true);
    // Adding raw text through the keychain bypasses save, so the stored item is not an archive.
    SecKeychain::defaultKeychain()->add(SUKeyChainUtils::getKeychainQuery("Zavreth"), "not an archive");
    EXPECT_FALSE(SUKeyChainUtils::load("Zavreth"));
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0], "SUKeyChainUtils (+[SUKeyChainUtils load:])::Unarchive of Zavreth failed: "
                             "The data couldn't be read because it isn't in the correct format.");
    // Exactly one line, at level 4, is expected for the failed unarchive.
    EXPECT_EQ(log->levels[0], 4);

    SUKeyChainUtils::deleteWithKey("Zavreth");
    EXPECT_FALSE(SUKeyChainUtils::load("Zavreth"));
    // A missing item loads as nothing without logging another line.
    EXPECT_EQ(log->lines.size(), 1u);
}

TEST_F(SUKeyChainUtilsTest, SavesKilledAtRandomMomentsLoseNoValueAndLeaveNoTemporaryFile)
{
    // The saver writes each text, the loader reopens before reading, and the folder is where no
    // temporary file may remain after a killed save.
    kovaline::expectKilledWritesLoseNothing({
        [](const std::string& text) { SUKeyChainUtils::save("loginPwd", text); },
        [] {
            kovaline::SharedInstances::resetAll();
            const auto value = SUKeyChainUtils::load("loginPwd");
            // A loaded value that is not a string counts as lost.
            return value && value->is_string() ? std::optional(value->get<std::string>()) : std::nullopt;
        },
        home() + "/Library/Keychains",
    });
}

}
