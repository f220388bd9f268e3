/*
 * Checks that stored values are on disk when storeWithKey returns, by resetting shared instances
 * before each read, and that restoreForKey returns the given default when the key or value is
 * missing.
 */
#include "shared_utils/foundation/SUUserDefaultUtils.h"

#include "platform/foundation/SharedInstances.h"
#include "tests/support/PlatformTest.h"

#include <nlohmann/json.hpp>

namespace {

class SUUserDefaultUtilsTest : public kovaline::PlatformTest { };

TEST_F(SUUserDefaultUtilsTest, StoredValuesAreOnDiskAtOnce)
{
    SUUserDefaultUtils::storeWithKey("hasGuided", "hasGuided");
    SUUserDefaultUtils::storeWithKey("count", 3);
    // A call with no key is ignored.
    SUUserDefaultUtils::storeWithKey(std::nullopt, "ignored");
    kovaline::SharedInstances::resetAll();
    EXPECT_EQ(SUUserDefaultUtils::restoreForKey("hasGuided"), "hasGuided");
    EXPECT_EQ(SUUserDefaultUtils::restoreForKey("count", 0), 3);

    // Storing null removes the value.
    SUUserDefaultUtils::storeWithKey("count", nullptr);
    kovaline::SharedInstances::resetAll();
    EXPECT_FALSE(SUUserDefaultUtils::restoreForKey("count"));
}

TEST_F(SUUserDefaultUtilsTest, DefaultForMissingValueOrKey)
{
    EXPECT_EQ(SUUserDefaultUtils::restoreForKey("never", "fallback"), "fallback");
    EXPECT_EQ(SUUserDefaultUtils::restoreForKey(std::nullopt, 7), 7);
    EXPECT_FALSE(SUUserDefaultUtils::restoreForKey(std::nullopt));
}

}
