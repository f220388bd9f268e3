/*
 * Tests NSBundle against a folder SetUp writes under the test home: English and simplified Chinese
 * string tables, an Info.json and a png. One test checks StringsFile::parse directly. The others
 * check lookups by preferred language, resource paths, info keys and the main bundle.
 */
#include "platform/foundation/NSBundle.h"

#include "platform/foundation/NSLocale.h"
#include "platform/foundation/StringsFile.h"
#include "tests/support/PlatformTest.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

class NSBundleTest : public kovaline::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        folder = home() + "/Sample.bundle";
        write("en.lproj/Texts.strings", "\"OK\" = \"OK\";\n\"Only English\" = \"English\";");
        write("zh-Hans.lproj/Texts.strings", "\"OK\" = \"确定\";");
        write("Info.json", R"({"CFBundleName": "Sample"})");
        write("grayArrow.png", "png");
    }

    // Creates any missing parent folders so nested paths such as "en.lproj/..." can be written.
    void write(const std::string& relative, const std::string& contents) const
    {
        const std::filesystem::path path = folder + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << contents;
    }

    std::string folder;
};

TEST_F(NSBundleTest, ParsesStringTables)
{
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::map<std::string, std::string>> table;
    };
    // Uppercase \U escapes are accepted, and a surrogate pair becomes one four-byte UTF-8
    // sequence. An empty file gives an empty table, not nothing. A leading byte order mark is
    // skipped, and a bad escape digit fails the whole parse.
    const Case cases[] = {
        {"comments and blanks", "/* c */ \"a\" = \"b\"; // line\n\n\"c\"=\"d\";", {{{"a", "b"}, {"c", "d"}}}},
        {"escapes", R"("q\"k" = "line\nnext\ttab \\ end";)", {{{"q\"k", "line\nnext\ttab \\ end"}}}},
        {"unicode escapes and a pair", R"("k" = "\U786E\u5b9a \uD83D\uDE00";)", {{{"k", "确定 \xF0\x9F\x98\x80"}}}},
        {"bare key", "OK = \"fine\";", {{{"OK", "fine"}}}},
        {"empty file", "", {{}}},
        {"byte order mark", "\xEF\xBB\xBF\"a\" = \"b\";", {{{"a", "b"}}}},
        {"missing semicolon", "\"a\" = \"b\"", std::nullopt},
        {"unterminated text", "\"a\" = \"b;", std::nullopt},
        {"bad escape digits", R"("a" = "\u12G4";)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kovaline::StringsFile::parse(c.text), c.table);
    }
}

TEST_F(NSBundleTest, PicksTheTableOfTheBestPreferredLanguage)
{
    struct Case {
        std::vector<std::string> languages;
        const char* key;
        const char* value;
        const char* text;
    };
    // A regional tag falls back to its base table. A language with no table falls through to the
    // next preferred one. A key missing from the chosen table gives the supplied value, or the key
    // when that value is empty, and does not fall back to the English table.
    const Case cases[] = {
        {{"zh-Hans-CN"}, "OK", "", "确定"},
        {{"zh-Hans"}, "OK", "", "确定"},
        {{"fr-FR", "zh-Hans"}, "OK", "", "确定"},
        {{"fr-FR"}, "OK", "", "OK"},
        {{"en-GB"}, "Only English", "", "English"},
        {{"zh-Hans"}, "Only English", "", "Only English"},
        {{"zh-Hans"}, "Only English", "fallback", "fallback"},
    };
    const auto bundle = NSBundle::bundleWithPath(folder);
    ASSERT_TRUE(bundle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languages.front() + " " + c.key);
        NSLocale::setPreferredLanguages(c.languages);
        EXPECT_EQ(bundle->localizedStringForKey(c.key, c.value, "Texts"), c.text);
    }
    // A table name with no file also gives the key.
    EXPECT_EQ(bundle->localizedStringForKey("OK", "", "Missing"), "OK");
}

TEST_F(NSBundleTest, FindsResourcesAndInfoKeys)
{
    const auto bundle = NSBundle::bundleWithPath(folder);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->pathForResource("grayArrow", "png"), folder + "/grayArrow.png");
    EXPECT_EQ(bundle->pathForResource("en", "lproj"), folder + "/en.lproj");
    EXPECT_FALSE(bundle->pathForResource("missing", "png"));
    // A name that climbs out with ".." is refused, though it leads to an existing file.
    EXPECT_FALSE(bundle->pathForResource("../Sample.bundle/grayArrow", "png"));
    EXPECT_EQ(bundle->objectForInfoDictionaryKey("CFBundleName"), "Sample");
    EXPECT_FALSE(bundle->objectForInfoDictionaryKey("CFBundleDisplayName"));
    // A path to a file, not a folder, makes no bundle.
    EXPECT_FALSE(NSBundle::bundleWithPath(folder + "/grayArrow.png"));
}

TEST_F(NSBundleTest, MainBundleIsTheResourcesFolder)
{
    EXPECT_TRUE(NSBundle::mainBundle()->pathForResource("SharedUtilsBundle", "bundle"));
    EXPECT_TRUE(NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleIdentifier"));
}

}
