/*
 * Exercises the shared HTTP client end to end against a loopback HTTP server owned by the fixture.
 * Each test registers cpp-httplib handlers that record what arrived and choose the reply, sends
 * requests built by HttpRequest's factories, and checks both the server's view and the HttpReply
 * or HttpError handed back. The send helper routes every request through one pair of success and
 * failure callbacks into an Outcome and waits until one of them has fired, so most tests read like
 * synchronous calls. Failure cases tie each fault to its own error code, and later tests check
 * that requests sent in a row or in parallel stay apart.
 */
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/JsonText.h"
#include "platform/net/HttpClient.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PlatformTest.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace kovaline {
namespace {

// A loopback port that nothing listens on: bound once to learn a free number, then closed.
int unusedPort()
{
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // Value-initialised, so sin_port is 0 and bind asks the system for any free port; getsockname
    // below reads back the port it chose.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Passed in and out: getsockname needs the buffer size and writes back the size of the address
    // it filled.
    socklen_t length = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    // The socket is already closed, so nothing listens on this port; the failure table uses it for
    // its kCannotConnectToHost case.
    return ntohs(address.sin_port);
}

// Holds what one request ended with and is filled in whole by whichever callback fires. error
// stays empty on success, and reply holds whatever the failure callback was given.
struct Outcome {
    bool done = false;
    bool onMainThread = false;
    std::optional<HttpError> error;
    HttpReply reply;
};

class HttpClientTest : public PlatformTest {
protected:
    // Sends through HttpClient::shared() and waits for the request to end. It fails the test if a
    // callback runs inside send, never runs, or runs off the main thread, and returns the Outcome
    // by value.
    Outcome send(HttpRequest request)
    {
        // Shared with the callbacks, so that a reply given up on never lands in the next request's.
        auto outcome = std::make_shared<Outcome>();
        HttpClient::shared().send(
            std::move(request),
            [outcome](const HttpReply& reply) {
                *outcome = { true, isMainThread(), std::nullopt, reply };
            },
            [outcome](const HttpReply& reply, const HttpError& error) {
                *outcome = { true, isMainThread(), error, reply };
            });
        // Neither callback may have run yet: the client must deliver its answer later, not from
        // inside send.
        EXPECT_FALSE(outcome->done);
        EXPECT_TRUE(runUntil([&] { return outcome->done; }, "the reply"));
        // Both callbacks record isMainThread(), so this check fails whichever path answered off
        // the main thread.
        EXPECT_TRUE(outcome->onMainThread);
        return *outcome;
    }

    LoopbackServer loopback;
};

// The fields are given out of order, with an '&' in one value. The body must list them by name,
// phone before time, with the '&' sent as %26 so it cannot split a pair.
TEST_F(HttpClientTest, FormPostSendsSortedEncodedBodyAndReadsJson)
{
    std::string body, contentType, charset;
    loopback.server().Post("/KOVAServer/login/", [&](const httplib::Request& request, httplib::Response& response) {
        body = request.body;
        contentType = request.get_header_value("Content-Type");
        charset = request.get_header_value("Charset");
        response.set_content(R"({"status":200,"message":"好"})", "application/json; charset=utf-8");
    });
    auto request = HttpRequest::formPost(loopback.url("/KOVAServer/login/"), { { "time", "1" }, { "phone", "a&b" } });
    // Assigning replaces the headers list wholesale, yet the form Content-Type is still expected
    // below, so the client must add that type apart from this list.
    request.headers = { { "Charset", "UTF-8" } };
    auto outcome = send(request);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(body, "phone=a%26b&time=1");
    EXPECT_EQ(contentType, "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(charset, "UTF-8");
    EXPECT_EQ(outcome.reply.statusCode, 200);
    // The reply's type comes back without its charset parameter, and the UTF-8 message decodes to
    // the same text.
    EXPECT_EQ(outcome.reply.contentType, "application/json");
    EXPECT_EQ(outcome.reply.json["message"], "好");
}

// Both the plain field and the file arrive as multipart parts, which cpp-httplib exposes through
// get_file_value by part name.
TEST_F(HttpClientTest, MultipartUploadCarriesFieldsAndFiles)
{
    httplib::MultipartFormData file, field;
    loopback.server().Post("/upload", [&](const httplib::Request& request, httplib::Response& response) {
        file = request.get_file_value("20261212100000000.jpg");
        field = request.get_file_value("note");
        // A text/json reply is expected to pass without error, so the default accepted types take
        // it as well as application/json.
        response.set_content(R"({"status":0})", "text/json");
    });
    // The file bytes include a zero, so a body built as a C string would lose the tail and fail
    // the content check.
    auto outcome = send(HttpRequest::multipartPost(loopback.url("/upload"), { { "note", "hi" } },
        { { "20261212100000000.jpg", "20261212100000000.jpg", "image/jpg", std::string("\xFF\xD8\x00\x01", 4) } }));
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(file.filename, "20261212100000000.jpg");
    EXPECT_EQ(file.content_type, "image/jpg");
    EXPECT_EQ(file.content, std::string("\xFF\xD8\x00\x01", 4));
    EXPECT_EQ(field.content, "hi");
}

// Each case serves its body as text/xml, which passes only because acceptedContentTypes is
// cleared; the reading mode then decides what happens to the body.
TEST_F(HttpClientTest, RawReadingsAcceptAnyTypeAndBody)
{
    // The handler reads this when each request arrives, so setting it before each send serves that
    // case's text.
    std::string body;
    loopback.server().Post("/raw", [&](const httplib::Request&, httplib::Response& response) { response.set_content(body, "text/xml"); });
    // Raw leaves json null even for valid JSON. JsonIfAny parses what it can and yields null, not
    // an error, for broken text or for nesting one level past JsonText::kMaxDepth.
    struct Case {
        HttpBodyReading reading;
        std::string body;
        nlohmann::json json;
    } cases[] = {
        { HttpBodyReading::Raw, R"({"a":1})", nullptr },
        { HttpBodyReading::JsonIfAny, R"({"a":1})", { { "a", 1 } } },
        { HttpBodyReading::JsonIfAny, "{ not json", nullptr },
        { HttpBodyReading::JsonIfAny, std::string(JsonText::kMaxDepth + 1, '[') + std::string(JsonText::kMaxDepth + 1, ']'), nullptr },
    };
    for (const auto& c : cases) {
        // Only the first 20 characters, so the deep-nesting case does not flood the trace.
        SCOPED_TRACE(c.body.substr(0, 20));
        body = c.body;
        auto request = HttpRequest::formPost(loopback.url("/raw"), {});
        request.acceptedContentTypes.clear();
        request.reading = c.reading;
        auto outcome = send(request);
        EXPECT_FALSE(outcome.error);
        EXPECT_EQ(outcome.reply.body, c.body);
        EXPECT_EQ(outcome.reply.json, c.json);
    }
}

TEST_F(HttpClientTest, GetFetchesBytesOfAnyType)
{
    std::string method;
    // Ten bytes with a zero and a 0xff inside, so comparing the whole body shows that nothing
    // stops at the zero or alters high bytes.
    const std::string picture("\x89PNG\r\n\x1a\n\0\xff", 10);
    loopback.server().Get("/images/a.png", [&](const httplib::Request& request, httplib::Response& response) {
        method = request.method;
        response.set_content(picture, "image/png");
    });
    // A GET from HttpRequest::get takes image/png without clearing acceptedContentTypes.
    auto outcome = send(HttpRequest::get(loopback.url("/images/a.png")));
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(method, "GET");
    EXPECT_EQ(outcome.reply.contentType, "image/png");
    EXPECT_EQ(outcome.reply.body, picture);
}

// Runs one case per error code and checks that each error also carries a description and the
// requested URL, and whether a body arrived.
TEST_F(HttpClientTest, EachFailureHasItsCode)
{
    auto& server = loopback.server();
    server.Post("/status500", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content(R"({"status":0})", "application/json");
    });
    server.Post("/xml", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"status":0})", "text/xml");
    });
    server.Post("/notjson", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<html>", "application/json");
    });
    // The handler calls loopback.hold() before answering; its case allows only 0.3 s and expects
    // kTimedOut.
    server.Post("/slow", [this](const httplib::Request&, httplib::Response& response) {
        loopback.hold();
        response.set_content("{}", "application/json");
    });
    server.Post("/drop", [](const httplib::Request&, httplib::Response& response) {
        // Promises 100 bytes, then the provider returns false, so cpp-httplib stops writing short
        // of the promised length; its case expects kNetworkConnectionLost.
        response.set_content_provider(100, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
    });
    int closedPort = unusedPort();
    struct Case {
        std::string name;
        std::string url;
        double timeout;
        int code;
        std::optional<std::string> body;
    };
    // HTTP 500, a type outside the defaults, and non-JSON under a JSON type each keep the body the
    // server sent. A refused connection, a time-out and a dropped connection carry none.
    const Case cases[] = {
        { "nothing listening", "http://127.0.0.1:" + std::to_string(closedPort) + "/", 15, HttpError::kCannotConnectToHost,
            std::nullopt },
        { "time-out", loopback.url("/slow"), 0.3, HttpError::kTimedOut, std::nullopt },
        { "HTTP 500", loopback.url("/status500"), 15, HttpError::kBadServerResponse, R"({"status":0})" },
        { "wrong content type", loopback.url("/xml"), 15, HttpError::kCannotDecodeContentData, R"({"status":0})" },
        { "not JSON", loopback.url("/notjson"), 15, HttpError::kJsonParseError, "<html>" },
        { "dropped connection", loopback.url("/drop"), 15, HttpError::kNetworkConnectionLost, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = HttpRequest::formPost(c.url, {});
        request.timeoutSeconds = c.timeout;
        auto outcome = send(request);
        // ASSERT, because error is dereferenced below and a case that succeeded would leave it
        // empty.
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->code, c.code);
        EXPECT_FALSE(outcome.error->localizedDescription.empty());
        EXPECT_EQ(outcome.error->userInfo["url"], c.url);
        EXPECT_EQ(outcome.reply.body, c.body);
    }
}

// Sends differing requests one after another through the shared client. It checks that the server
// sees each one fresh, with no method, header, body or part carried over from the request before,
// even after a failed request.
TEST_F(HttpClientTest, RequestsInTurnCarryNothingOfTheOneBefore)
{
    struct Seen {
        std::string method;
        std::string mediaType;
        std::string charset;
        std::string body;
        size_t parts = 0;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    auto record = [&seen](const httplib::Request& request, httplib::Response& response) {
        const auto type = request.get_header_value("Content-Type");
        // find gives npos when there is no ';', so substr keeps the whole type. A GET without
        // Content-Type records empty strings.
        seen.push_back({ request.method, type.substr(0, type.find(';')), request.get_header_value("Charset"),
            request.body, request.files.size() });
        response.set_content("{}", "application/json");
    };
    // The same recorder answers POST and GET on /seen.
    loopback.server().Post("/seen", record);
    loopback.server().Get("/seen", record);
    loopback.server().Post("/drop", [](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(100, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
    });
    const auto url = loopback.url("/seen");
    auto withCharset = HttpRequest::formPost(url, { { "a", "1" } });
    withCharset.headers = { { "Charset", "UTF-8" } };
    const std::string form = "application/x-www-form-urlencoded";
    struct Case {
        std::string name;
        HttpRequest request;
        std::optional<Seen> expected;
    };
    // Multipart expects an empty body and two parts, the field and the file, as cpp-httplib puts
    // parsed parts into files. The last two cases check that the failed POST's b=2 does not reach
    // the next form.
    const Case cases[] = {
        { "form with a header", withCharset, Seen { "POST", form, "UTF-8", "a=1", 0 } },
        { "multipart", HttpRequest::multipartPost(url, { { "note", "hi" } }, { { "f", "f.jpg", "image/jpg", "x" } }),
            Seen { "POST", "multipart/form-data", "", "", 2 } },
        { "get", HttpRequest::get(url), Seen { "GET", "", "", "", 0 } },
        { "form without headers", HttpRequest::formPost(url, {}), Seen { "POST", form, "", "", 0 } },
        { "dropped connection", HttpRequest::formPost(loopback.url("/drop"), { { "b", "2" } }), std::nullopt },
        { "form after a failure", HttpRequest::formPost(url, { { "c", "3" } }), Seen { "POST", form, "", "c=3", 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a request left over from an earlier case would show up as a
        // second entry.
        seen.clear();
        auto outcome = send(c.request);
        // An error is expected only for the case without an expected Seen, the dropped connection.
        EXPECT_EQ(outcome.error.has_value(), !c.expected);
        if (!c.expected)
            continue;
        // Exactly one request per send: neither a retry nor a duplicate may reach the server.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen.front(), *c.expected);
    }
}

// Four requests are in flight at once. Each callback counts only a reply that echoes its own n, so
// a reply routed to the wrong callback or delivered twice shows up in answers.
TEST_F(HttpClientTest, ConcurrentRequestsEachAnswerOnce)
{
    loopback.server().Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
        // cpp-httplib parses the form body into params, so n comes straight from the posted field.
        response.set_content(nlohmann::json { { "n", request.get_param_value("n") } }.dump(), "application/json");
    });
    constexpr int kRequests = 4;
    std::vector<int> answers(kRequests, 0);
    for (int i = 0; i < kRequests; ++i) {
        HttpClient::shared().send(
            HttpRequest::formPost(loopback.url("/echo"), { { "n", std::to_string(i) } }),
            [&answers, i](const HttpReply& reply) {
                if (reply.json["n"] == std::to_string(i))
                    ++answers[i];
            },
            [](const HttpReply&, const HttpError&) {});
    }
    EXPECT_TRUE(runUntil([&] { return std::count(answers.begin(), answers.end(), 1) == kRequests; }, "every request's reply"));
    // Drained once more after all four slots reach 1, so a late second delivery would show up as a
    // 2 in the check below.
    runUntilIdle();
    EXPECT_EQ(answers, std::vector<int>(kRequests, 1));
}

}
}
