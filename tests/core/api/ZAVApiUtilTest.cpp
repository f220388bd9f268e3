/*
 * Tests the URL, amount, image, JSON, password, date and hour helpers of ZAVApiUtil against fixed
 * expected texts. The fixture sets a known base URL before every test, because the URL checks
 * compare whole addresses that begin with it. Each table-driven test loops over its cases under
 * SCOPED_TRACE, so a failure names the case that broke.
 */
#include "core/api/ZAVApiUtil.h"
#include "core/model/ServiceAddress.h"
#include "platform/uikit/UIImage.h"
#include "tests/support/PlatformTest.h"

#include <nlohmann/json.hpp>

namespace kovaline {
namespace {

class ZAVApiUtilTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Every expected URL below starts with this exact prefix, so changing it here means
        // changing each of them; note it already ends in a slash and names are appended directly.
        ServiceAddress::setBaseUrl("http://host:9090/KOVAServer/");
    }
};

TEST_F(ZAVApiUtilTest, AddressForms)
{
    using Params = std::optional<std::vector<std::optional<std::string>>>;
    struct Case {
        std::string name;
        Params params;
        std::string url;
    };
    // An absent parameter list gives a trailing slash ("login/"), while an empty vector gives
    // none. Absent and empty parameters both become "null". Parameters are percent-encoded, so
    // "a/b?c" becomes "a%2Fb%3Fc" and the non-ASCII character becomes its escaped bytes.
    const Case cases[] = {
        { "login", std::nullopt, "http://host:9090/KOVAServer/login/" },
        { "uploading_head_portrait", Params { { "13300000001", std::nullopt, "", "P1" } },
            "http://host:9090/KOVAServer/uploading_head_portrait/13300000001/null/null/P1" },
        { "uploading_head_portrait", Params { { "a/b?c", "红" } },
            "http://host:9090/KOVAServer/uploading_head_portrait/a%2Fb%3Fc/%E7%BA%A2" },
        { "uploading_head_portrait", Params { std::vector<std::optional<std::string>> {} },
            "http://host:9090/KOVAServer/uploading_head_portrait" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ZAVApiUtil::genFullUrl(c.name, c.params), c.url);
    }
    // The one-argument call ends without the slash that passing std::nullopt explicitly produced
    // in the first case.
    EXPECT_EQ(ZAVApiUtil::genFullUrl("gesture_login"), "http://host:9090/KOVAServer/gesture_login");
    EXPECT_EQ(ZAVApiUtil::replaceNilToNull(std::nullopt), "null");
    // Only absent and empty texts turn into "null"; a single space is kept as it is.
    EXPECT_EQ(ZAVApiUtil::replaceNilToNull(""), "null");
    EXPECT_EQ(ZAVApiUtil::replaceNilToNull(" "), " ");
}

// The display text of an amount in kilobytes is the amount's own (ZAVFlow), scaled to MB or GB.
TEST_F(ZAVApiUtilTest, AmountTexts)
{
    struct Case {
        double kFlow;
        const char* text;
    };
    // With 1024 as the step, 1536 KB is 1.5 MB and 1048576 KB is 1024 × 1024, or exactly 1 GB.
    // Zero stays in KB. The ZAVApiUtil text and ZAVFlow's description must agree on every case.
    const Case cases[] = { { 0, "0KB" }, { 1536, "1.5MB" }, { 1048576, "1GB" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ZAVApiUtil::getFlowStringWithKFlow(c.kFlow), c.text);
        EXPECT_EQ(ZAVApiUtil::getFlowWithKFlow(c.kFlow).description(), c.text);
    }
}

TEST_F(ZAVApiUtilTest, DefaultHeaderIsTheNamedResource)
{
    // The image has to be registered first, so that defaultHeader can find it by name.
    UIImage::registerImageNamed("icon_default_header", { 60, 60 });
    ASSERT_NE(ZAVApiUtil::defaultHeader(), nullptr);
    EXPECT_EQ(ZAVApiUtil::defaultHeader()->name(), "icon_default_header");
}

TEST_F(ZAVApiUtilTest, JsonTextReading)
{
    EXPECT_EQ(ZAVApiUtil::dictionaryWithJsonString(std::nullopt), std::nullopt);
    // Malformed text yields nullopt, as absent text does, rather than throwing.
    EXPECT_EQ(ZAVApiUtil::dictionaryWithJsonString("{"), std::nullopt);
    EXPECT_EQ(ZAVApiUtil::dictionaryWithJsonString(R"({"status":1})"), (nlohmann::json { { "status", 1 } }));
}

TEST_F(ZAVApiUtilTest, LoginPasswordRule)
{
    struct Case {
        std::string password;
        bool ok;
    };
    // Accepted passwords are 6 to 8 characters long, such as "abc12" (5, rejected) against
    // "abc123456" (9, rejected). Rejected are all-digit or all-letter runs, sequences, repeats,
    // spaces and hyphens.
    const Case cases[] = {
        { "abc123", true }, { "Kova2026", true }, { "a@!#$%^&", true },
        { "123456", false }, { "654321", false }, { "121212", false }, { "abcdef", false }, { "ABCDEFGH", false },
        { "abcddp", false }, { "1234567", false }, { "87654321", false },
        { "aaaa12", false }, { "aaabbb", false }, { "aabbcc", false },
        { "abc12", false }, { "abc123456", false }, { "abc 12", false }, { "abc-12", false }, { "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        EXPECT_EQ(ZAVApiUtil::checkPassword(c.password), c.ok);
    }
    // isPwdOk2 accepts both the empty text and "aaaa12", which checkPassword rejects, so the two
    // rules are not interchangeable.
    EXPECT_TRUE(ZAVApiUtil::isPwdOk2(""));
    EXPECT_TRUE(ZAVApiUtil::isPwdOk2("aaaa12"));
}

TEST_F(ZAVApiUtilTest, DateAndLockTimeTexts)
{
    EXPECT_EQ(ZAVApiUtil::getDateFromApiDate(20151231), "2015-12-31");
    // The yyyymmdd integer is split without zero-padding, so 20150105 reads "2015-1-5", and zero
    // reads "0-0-0".
    EXPECT_EQ(ZAVApiUtil::getDateFromApiDate(20150105), "2015-1-5");
    EXPECT_EQ(ZAVApiUtil::getDateFromApiDate(0), "0-0-0");
    struct Case {
        double seconds;
        std::string text;
    };
    // Every input below 1800 seconds, negatives included, reads "0.5". The value 1e300 reads
    // "2147483648" rather than overflowing.
    const Case cases[] = { { 10799, "3" }, { 10800, "3" }, { 7200, "2" }, { 7201, "3" }, { 7000, "1" }, { 1800, "1" },
        { 1799, "0.5" }, { -5, "0.5" }, { 1e300, "2147483648" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(ZAVApiUtil::getHoursFromSeconds(c.seconds), c.text);
    }
}

}
}
