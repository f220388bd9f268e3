/*
 * Checks that each shipped setting matches a pattern of its length and characters, and that an
 * unknown key yields an empty string.
 */
#include "core/shell/AppSettings.h"

#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

#include <regex>

namespace kovaline {
namespace {

using AppSettingsTest = PlatformTest;

TEST_F(AppSettingsTest, ShippedSettingsHaveTheirShapes)
{
    struct Case {
        const char* key;
        const char* shape;
    } cases[] = {
        { AppSettings::kServiceBaseUrl, "http://.+/KOVAServer/" },
        { AppSettings::kCrashReporterAppId, "[0-9]{9}" },
        { AppSettings::kSharingKitAppKey, "[0-9a-f]{12}" },
        { AppSettings::kWeChatAppId, "[a-z]{2}[0-9a-f]{16}" },
        { AppSettings::kWeChatAppSecret, "[0-9a-f]{32}" },
        { AppSettings::kYiXinAppId, ".{6}[0-9a-f]{32}" },
        { AppSettings::kBackendAppId, "[A-Za-z0-9]{40}" },
        { AppSettings::kBackendClientKey, "[A-Za-z0-9]{40}" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // regex_match requires the whole value to fit the pattern, so a value that is longer or
        // shorter fails.
        EXPECT_TRUE(std::regex_match(AppSettings::valueForKey(c.key), std::regex(c.shape)));
    }
    EXPECT_EQ(AppSettings::valueForKey("noSuchSetting"), "");
}

}
}
