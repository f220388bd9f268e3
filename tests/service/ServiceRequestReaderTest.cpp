/*
 * Table-driven checks of ServiceRequestReader::read. The first test feeds URL-encoded forms and
 * targets under /KOVAServer/ and compares the endpoint, path segments and fields that come back.
 * The second feeds inputs that no endpoint may take and expects a RequestRefusal carrying a given
 * HTTP status. Each case is read on its own, and SCOPED_TRACE tags any failure with the case's
 * name.
 */
#include "service/lib/ServiceRequestReader.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

TEST(ServiceRequestReaderTest, ReadsFormsAndPathsAsTheClientEncodesThem)
{
    // The header name is lower case here, while a refusal case below spells it Content-Type. The
    // cases expect the charset parameter after the semicolon to be accepted.
    const std::multimap<std::string, std::string> form { { "content-type", "application/x-www-form-urlencoded; charset=utf-8" } };
    struct Case {
        const char* name;
        std::string target;
        std::string body;
        std::string endpoint;
        std::vector<std::string> segments;
        std::map<std::string, std::string> fields;
    };
    // In "first of two wins", a=1&&a=2&b yields a=1, skips the empty pair between the ampersands
    // and gives b an empty value. In "query and body", the query's a=q beats the body's a=b, while
    // the body still adds c. A %2F in a segment splits nothing, so a%2Fb stays one segment. A plus
    // stays a plus in paths but becomes a blank in forms.
    const Case cases[] = {
        { "plain", "/KOVAServer/login/", "phone=13300000001&status=0", "login", {}, { { "phone", "13300000001" }, { "status", "0" } } },
        { "escapes and blanks", "/KOVAServer/login/", "message=%E6%81%AD+%E5%96%9C%2B", "login", {}, { { "message", "恭 喜+" } } },
        { "first of two wins, empty pairs skipped", "/KOVAServer/login/", "a=1&&a=2&b", "login", {}, { { "a", "1" }, { "b", "" } } },
        { "broken escapes kept", "/KOVAServer/login/", "a=%zz%4", "login", {}, { { "a", "%zz%4" } } },
        { "query and body", "/KOVAServer/login/?a=q", "a=b&c=d", "login", {}, { { "a", "q" }, { "c", "d" } } },
        { "segments, escaped slash and plus kept", "/KOVAServer/up/133/a%2Fb/PI+1", "", "up", { "133", "a/b", "PI+1" }, {} },
        { "no slash after the endpoint", "/KOVAServer/gesture_login", "", "gesture_login", {}, {} },
        { "empty segment inside", "/KOVAServer/up/a//b/", "", "up", { "a", "", "b" }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The received request is target, headers, body and parts, and this test sends no parts.
        auto read = ServiceRequestReader::read({ c.target, form, c.body, {} });
        // ASSERT ends the case before std::get, which would throw on a refusal.
        ASSERT_TRUE(std::holds_alternative<ServiceRequest>(read));
        const auto& request = std::get<ServiceRequest>(read);
        EXPECT_EQ(request.endpoint, c.endpoint);
        EXPECT_EQ(request.pathSegments, c.segments);
        EXPECT_EQ(request.fields, c.fields);
    }
}

TEST(ServiceRequestReaderTest, RefusesWhatNoEndpointMayTake)
{
    // This is one byte over kMaxPartBytes, the smallest file part that must be refused as too
    // large.
    const std::string tooLarge(ServiceRequestReader::kMaxPartBytes + 1, 'j');
    struct Case {
        const char* name;
        ReceivedRequest received;
        int httpStatus;
    };
    // A target outside /KOVAServer/, or one with nothing after it, is not found. Escaped bytes
    // that decode to invalid UTF-8 in a form, a segment or a part's text make a bad request. An
    // oversized file part is too large.
    const Case cases[] = {
        { "another path", { "/other/login/", {}, "", {} }, ServiceRequestReader::kNotFound },
        { "no endpoint", { "/KOVAServer/", {}, "", {} }, ServiceRequestReader::kNotFound },
        { "escaped bytes that are not UTF-8", { "/KOVAServer/login/", { { "Content-Type", "application/x-www-form-urlencoded" } }, "nickname=%C4%E3", {} },
            ServiceRequestReader::kBadRequest },
        { "segment not UTF-8", { "/KOVAServer/up/%FF", {}, "", {} }, ServiceRequestReader::kBadRequest },
        { "part text not UTF-8", { "/KOVAServer/up/", {}, "", { { "nickname", "", "", "\xC4\xE3" } } }, ServiceRequestReader::kBadRequest },
        { "part over its limit", { "/KOVAServer/up/", {}, "", { { "file", "a.jpg", "image/jpeg", tooLarge } } }, ServiceRequestReader::kTooLarge },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = ServiceRequestReader::read(c.received);
        ASSERT_TRUE(std::holds_alternative<RequestRefusal>(read));
        EXPECT_EQ(std::get<RequestRefusal>(read).httpStatus, c.httpStatus);
    }
}

}
}
