/*
 * Checks the percent-encoders against a table of inputs, and checks that HttpRequest::formBody
 * joins encoded pairs sorted by name.
 */
#include "platform/net/HttpRequest.h"
#include "platform/net/PercentEncoding.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

TEST(PercentEncodingTest, EncodesEverythingButUnreservedCharacters)
{
    struct Case {
        std::string text;
        std::string value;
        std::string name;
    };
    // Only letters, digits and - . _ ~ pass through. A space becomes %20 rather than '+', UTF-8
    // text is encoded byte by byte, and only formName keeps the brackets of list[0].x.
    const Case cases[] = {
        { "13300000001", "13300000001", "13300000001" },
        { "a-b.c_d~e", "a-b.c_d~e", "a-b.c_d~e" },
        { ":/?&=;+!@#$()',*", "%3A%2F%3F%26%3D%3B%2B%21%40%23%24%28%29%27%2C%2A",
            "%3A%2F%3F%26%3D%3B%2B%21%40%23%24%28%29%27%2C%2A" },
        { "list[0].x", "list%5B0%5D.x", "list[0].x" },
        { "a b%", "a%20b%25", "a%20b%25" },
        { "红包", "%E7%BA%A2%E5%8C%85", "%E7%BA%A2%E5%8C%85" },
        { "", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PercentEncoding::formValue(c.text), c.value);
        EXPECT_EQ(PercentEncoding::formName(c.text), c.name);
        EXPECT_EQ(PercentEncoding::pathSegment(c.text), c.value);
    }
}

TEST(PercentEncodingTest, FormBodyOrdersPairsByName)
{
    HttpFields fields { { "time", "1797069600000" }, { "phone", "133 0" }, { "token", "ab" }, { "autotrans", "0" } };
    // Sorting gives autotrans, phone, time, token; no fields give an empty body with no '&'.
    EXPECT_EQ(HttpRequest::formBody(fields), "autotrans=0&phone=133%200&time=1797069600000&token=ab");
    EXPECT_EQ(HttpRequest::formBody({}), "");
}

}
}
