/*
 * Checks that the library's inner string lookup picks its table from the preferred language list,
 * and that it falls back to the main bundle's table when no usable library bundle is found. Each
 * case sets the preferred languages through NSLocale before looking up. The second test points
 * resources elsewhere through an environment variable, then resets all shared instances so the
 * bundles are looked up again.
 */
#include "shared_utils/foundation/SUInnerLocalStringUtils.h"

#include "platform/foundation/NSLocale.h"
#include "platform/foundation/SharedInstances.h"
#include "shared_utils/foundation/SUInnerBundleUtils.h"
#include "tests/support/PlatformTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class SUInnerLocalStringUtilsTest : public kovaline::PlatformTest { };

TEST_F(SUInnerLocalStringUtilsTest, TextsFollowTheFirstPreferredLanguage)
{
    struct Case {
        std::vector<std::string> languages;
        const char* ok;
    };
    const Case cases[] = {
        {{"zh-Hans"}, "确定"},
        {{"zh-Hans-CN"}, "确定"},
        {{"zh-Hant-HK"}, "确定"},
        {{"en-GB"}, "OK"},
        {{"fr-FR", "zh-Hans"}, "确定"}, // the default table follows the whole list
        {{"fr"}, "OK"},
        {{}, "OK"},
    };
    // The cases only prove the library table is read if the library bundle is a bundle of its own,
    // not the main one.
    ASSERT_NE(SUInnerBundleUtils::sharedUtilsBundle(), NSBundle::mainBundle());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languages.empty() ? "none" : c.languages.front());
        NSLocale::setPreferredLanguages(c.languages);
        EXPECT_EQ(SUInnerLocalStringUtils::getInnerStringWithKey("OK"), c.ok);
        // A key missing from the table comes back unchanged, whatever the language.
        EXPECT_EQ(SUInnerLocalStringUtils::getInnerStringWithKey("No such key"), "No such key");
    }
}

TEST_F(SUInnerLocalStringUtilsTest, WithoutTheLibraryBundleTheMainBundleTableServes)
{
    const std::string resources = home() + "/Resources";
    std::filesystem::create_directories(resources + "/SharedUtilsBundle.bundle/en.lproj");
    // The bundle folder holds only an en.lproj table, and the test expects that folder not to
    // count as the library bundle.
    std::ofstream(resources + "/SharedUtilsBundle.bundle/en.lproj/SULocalizable.strings") << "\"OK\" = \"unmarked\";";
    std::ofstream(resources + "/SULocalizable.strings") << "\"OK\" = \"from main\";";
    setenv("KOVALINE_RESOURCES", resources.c_str(), 1);
    kovaline::SharedInstances::resetAll();
    EXPECT_EQ(SUInnerBundleUtils::sharedUtilsBundle(), NSBundle::mainBundle());
    EXPECT_EQ(SUInnerLocalStringUtils::getInnerStringWithKey("OK"), "from main");
    unsetenv("KOVALINE_RESOURCES");
    // Unsetting the variable and resetting again lets later tests find the bundles as before.
    kovaline::SharedInstances::resetAll();
}

}
