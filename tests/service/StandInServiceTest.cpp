#include "platform/foundation/DispatchQueue.h"
#include "platform/net/HttpClient.h"
#include "service/lib/EndpointTable.h"
#include "service/lib/ServiceDigest.h"
#include "service/lib/ServiceRequestReader.h"
#include "service/lib/StandInService.h"
#include "tests/support/PlatformTest.h"

#include <fmt/format.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kovaline {
namespace {

// This is the seeded subscriber whose password is Kova2026, as the login tests show, and it is the
// phone behind the sessions opened below.
constexpr const char* kPhone = "13300000001";
// "你好" in GBK: bytes that are not UTF-8.
constexpr const char* kGbkText = "\xC4\xE3\xBA\xC3";

// A client on a real loopback socket that sends what the test gives it, as little of a request
// as it likes, and then waits for the service to close the connection.
class RawConnection {
public:
    // Connects in blocking mode at construction. A failed socket or connect leaves connected_
    // false, so send and sendWhileTaken write nothing. closedByService then reports such a
    // connection as closed, because its recv fails with an error other than EAGAIN.
    explicit RawConnection(int port)
        : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool send(const std::string& bytes) const
    {
        // MSG_NOSIGNAL makes a send on a connection the service already closed fail with an error
        // instead of raising SIGPIPE in the test process. A partial send counts as failure.
        return connected_ && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // Whether the service closed the connection within the hang guard; what it sent before is
    // dropped.
    bool closedByServiceSoon() const
    {
        // A hang guard: the real time after which the connection counts as kept open.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(PlatformTest::kHangGuardSeconds);
        char buffer[512];
        // Each poll waits for what is left of the deadline plus one millisecond, so a remainder
        // rounded down to zero never turns into a busy spin. A poll that times out or is
        // interrupted just loops to recheck the clock. recv returning 0 (an orderly close) or an
        // error such as a reset counts as closed, while data read is dropped and waiting goes on.
        for (auto now = std::chrono::steady_clock::now(); now < deadline; now = std::chrono::steady_clock::now()) {
            pollfd watched { fd_, POLLIN, 0 };
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
            if (::poll(&watched, 1, static_cast<int>(left) + 1) <= 0)
                continue;
            if (::recv(fd_, buffer, sizeof buffer, 0) <= 0)
                return true;
        }
        return false;
    }

    // Sends the bytes while the service takes them, each wait for room bounded; how many it took.
    std::size_t sendWhileTaken(const std::string& bytes) const
    {
        // Two seconds without room to write is taken as the service no longer reading.
        constexpr int kWaitMilliseconds = 2000;
        std::size_t sent = 0;
        while (connected_ && sent < bytes.size()) {
            pollfd watched { fd_, POLLOUT, 0 };
            // An error or hang-up on the socket, as when the service closes after refusing the
            // body, ends sending.
            if (::poll(&watched, 1, kWaitMilliseconds) <= 0 || (watched.revents & (POLLERR | POLLHUP)))
                break;
            const auto taken = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            // EAGAIN means the buffer filled between poll and send. taken is then -1, which adds 0
            // below, and the loop polls again.
            if (taken < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                break;
            sent += static_cast<std::size_t>(std::max<ssize_t>(taken, 0));
        }
        return sent;
    }

    // Whether the service has answered or closed the connection by now; never waits.
    bool closedByService() const
    {
        char byte;
        const auto got = ::recv(fd_, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
        // MSG_PEEK leaves any answer byte in place. got > 0 means an answer arrived and 0 an
        // orderly close. Any error but EAGAIN or EWOULDBLOCK, such as a reset, also counts as
        // closed, so only "nothing yet" gives false.
        return got >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    }

private:
    int fd_;
    bool connected_ = false;
};

// Clients that each send one byte of a request at a fixed interval, from a thread of their own,
// for a bounded number of rounds; they note how many the service answered or closed.
class SlowClients {
public:
    // All connections are opened on the calling thread before the worker thread starts. From then
    // on only run uses them.
    SlowClients(int port, int count, double intervalSeconds, int rounds)
        : interval_(intervalSeconds)
        , rounds_(rounds)
    {
        for (int client = 0; client < count; ++client)
            connections_.push_back(std::make_unique<RawConnection>(port));
        thread_ = std::thread([this] { run(); });
    }
    // Setting stopping_ under the mutex and notifying wakes run from its interval wait at once, so
    // destruction does not wait out a whole interval. The join comes before members are destroyed,
    // so connections_ outlives every use in run.
    ~SlowClients()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stop_.notify_all();
        thread_.join();
    }
    SlowClients(const SlowClients&) = delete;
    SlowClients& operator=(const SlowClients&) = delete;

    // Both counters are atomics, read from the test thread while run updates them.
    int roundsSent() const { return sent_; }
    int closed() const { return closed_; }

private:
    void run()
    {
        // The request has no blank line after its headers. Round r sends byte r mod its length, so
        // however many rounds there are, the headers never complete.
        static const std::string request = "POST /KOVAServer/varify_phone_valid/ HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        std::vector<bool> closed(connections_.size(), false);
        // run holds the mutex throughout except while wait_for releases it, so stopping_ is only
        // read and written under it.
        std::unique_lock lock(mutex_);
        for (int round = 0; round < rounds_ && !stopping_; ++round) {
            for (std::size_t index = 0; index < connections_.size(); ++index) {
                // A connection is checked before each byte. Once seen closed, it is counted once
                // and sent nothing more.
                if (!closed[index] && connections_[index]->closedByService()) {
                    closed[index] = true;
                    ++closed_;
                }
                if (!closed[index])
                    connections_[index]->send(request.substr(static_cast<std::size_t>(round) % request.size(), 1));
            }
            // sent_ counts rounds, not bytes.
            ++sent_;
            // Wakes a test waiting on the main loop for what the round brought.
            DispatchQueue::main().async([] {});
            // wait_for returns early when the destructor sets stopping_, and the loop condition
            // then ends the run.
            stop_.wait_for(lock, std::chrono::duration<double>(interval_), [this] { return stopping_; });
        }
    }

    const double interval_;
    const int rounds_;
    std::vector<std::unique_ptr<RawConnection>> connections_;
    std::atomic<int> sent_ = 0;
    std::atomic<int> closed_ = 0;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread thread_;
};

// done is set by whichever callback fires. error stays empty on success, and reply keeps what came
// back even with an error, which the checks of refused requests read.
struct Answer {
    bool done = false;
    HttpReply reply;
    std::optional<HttpError> error;
};

class StandInServiceTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // ASSERT in SetUp ends the test if the shared service cannot start.
        ASSERT_TRUE(service.start());
    }

    // Sends the fields in token order with "time" and a token, as the client does.
    Answer post(const std::string& path, HttpFields fields, std::optional<std::string> token = std::nullopt)
    {
        return send(signedPost(service, path, std::move(fields), std::move(token)));
    }

    // The token is the MD5 of the field values, without names, joined in the order given, with the
    // fixed time value last. For phone=KOVA it is the digest of "KOVA" followed by that time
    // value. An explicit token replaces the digest, which is how the wrong-token case is built.
    // The fixed time keeps the token the same on every run.
    static HttpRequest signedPost(const StandInService& to, const std::string& path, HttpFields fields,
        std::optional<std::string> token = std::nullopt)
    {
        fields.emplace_back("time", "1797069600000");
        std::string joined;
        for (const auto& [name, value] : fields)
            joined += value;
        fields.emplace_back("token", token.value_or(ServiceDigest::md5(joined)));
        return HttpRequest::formPost(to.baseUrl() + path, fields);
    }

    // Static, so it can sign a login for services other than the fixture's, as the tests with
    // their own options do.
    static HttpRequest login(const StandInService& to)
    {
        return signedPost(to, "login/", { { "phone", kPhone }, { "loginpassword", ServiceDigest::md5("Kova2026") },
                                            { "status", "0" }, { "login_type", "0" }, { "session_id", "KOVA" } });
    }

    // Sends the request and waits for its answer. The answer is shared with the callbacks, so that
    // one given up on lands in its own slot, never in the next request's.
    Answer send(HttpRequest request)
    {
        auto answer = std::make_shared<Answer>();
        HttpClient::shared().send(
            std::move(request), [answer](const HttpReply& reply) { *answer = { true, reply, std::nullopt }; },
            [answer](const HttpReply& reply, const HttpError& error) { *answer = { true, reply, error }; });
        // If runUntil gives up, the failure is recorded and the slot is returned as it stands,
        // with done still false.
        EXPECT_TRUE(runUntil([&] { return answer->done; }, "the service's answer"));
        return *answer;
    }

    // Opens a session directly in the state, skipping a login. Its id goes into event_session or
    // session_id fields and into upload paths.
    std::string openSession()
    {
        return service.withState([](ServiceState& state) { return state.openSession(kPhone); });
    }

    StandInService service;
};

TEST_F(StandInServiceTest, RefusesAWrongTokenAndAnswersTheInitParameters)
{
    // The explicit token "0123" cannot match the digest, so login answers status 220.
    EXPECT_EQ(post("login/", { { "phone", "13300000001" } }, "0123")
                  .reply.json["status"],
        220);
    // varify_phone_valid answers status 0 with a number in result and, in message, the phone
    // pattern the operator checks use.
    auto answer = post("varify_phone_valid/", { { "phone", "KOVA" } });
    EXPECT_EQ(answer.reply.json["status"], 0);
    EXPECT_EQ(answer.reply.json["result"], 60000);
    EXPECT_EQ(answer.reply.json["message"], "^1(33|53|77|80|81|89)\\d{8}$");
}

TEST_F(StandInServiceTest, LogsInSeededSubscribersAndRegistersNewOnes)
{
    auto login = [&](const std::string& phone, const std::string& password) {
        return post("login/", { { "phone", phone }, { "loginpassword", ServiceDigest::md5(password) }, { "status", "0" },
                                  { "login_type", "0" }, { "session_id", "KOVA" } })
            .reply.json;
    };
    auto first = login("13300000001", "Kova2026");
    EXPECT_EQ(first["status"], 200);
    EXPECT_EQ(first["result"]["phone"], "13300000001");
    EXPECT_EQ(first["result"]["is_transpwd"], "1");
    EXPECT_EQ(first["result"]["autotrans"], "0");
    // The session id handed out is 32 characters long.
    EXPECT_EQ(first["result"]["event_session"].get<std::string>().size(), 32u);
    // A wrong password and an unknown phone are told apart, as 204 and 209.
    EXPECT_EQ(login("13300000001", "wrong1")["status"], 204);
    EXPECT_EQ(login("13399999999", "Kova2026")["status"], 209);

    // The code is issued straight in the state, and the form carries its MD5, as the client sends
    // it.
    auto code = service.withState([](ServiceState& state) { return state.sendSmsCode("18100000003"); });
    auto regist = [&](const std::string& phone, const std::string& smsCode) {
        return post("regist/", { { "phone", phone }, { "verificationcode", ServiceDigest::md5(smsCode) },
                                   { "loginpassword", ServiceDigest::md5("Abc123") }, { "nickname", "KOVA" },
                                   { "autotrans", "1" } })
            .reply.json;
    };
    // The order matters. First comes a wrong code, then a phone starting 120 that the pattern
    // refuses, then the good registration, then the same registration again, now refused as a
    // duplicate.
    EXPECT_EQ(regist("18100000003", "000000x")["status"], 205);
    EXPECT_EQ(regist("12000000003", code)["status"], 229);
    EXPECT_EQ(regist("18100000003", code)["status"], 200);
    EXPECT_EQ(regist("18100000003", code)["status"], 207);
    // The autotrans value chosen at registration shows up in the later login.
    EXPECT_EQ(login("18100000003", "Abc123")["result"]["autotrans"], "1");
}

TEST_F(StandInServiceTest, AnswersScriptedRepliesInOrderThenItsOwn)
{
    // Scripted replies for an endpoint queue up and are used one per request in the order
    // scripted. Once all five are spent, the service answers with its own handler again (status
    // 0).
    service.scriptNext("varify_phone_valid", ScriptedReply::withStatus(206, "会话状态错误"));
    service.scriptNext("varify_phone_valid", ScriptedReply::withHttpStatus(500));
    service.scriptNext("varify_phone_valid", ScriptedReply::withContentType("text/xml"));
    service.scriptNext("varify_phone_valid", ScriptedReply::withBody("<html>", "application/json"));
    service.scriptNext("varify_phone_valid", ScriptedReply::droppedConnection());
    HttpFields fields { { "phone", "KOVA" } };
    EXPECT_EQ(post("varify_phone_valid/", fields).reply.json["status"], 206);
    // An HTTP 500, a text/xml content type, a body that is not JSON and a dropped connection map
    // in turn to four client error codes.
    EXPECT_EQ(post("varify_phone_valid/", fields).error->code, HttpError::kBadServerResponse);
    EXPECT_EQ(post("varify_phone_valid/", fields).error->code, HttpError::kCannotDecodeContentData);
    EXPECT_EQ(post("varify_phone_valid/", fields).error->code, HttpError::kJsonParseError);
    EXPECT_EQ(post("varify_phone_valid/", fields).error->code, HttpError::kNetworkConnectionLost);
    EXPECT_EQ(post("varify_phone_valid/", fields).reply.json["status"], 0);
    // An endpoint the table lacks is refused before any handler, which the client reports as
    // kBadServerResponse.
    EXPECT_EQ(post("no_such_endpoint/", fields).error->code, HttpError::kBadServerResponse);
}

TEST_F(StandInServiceTest, ScriptedDelayOutlastsAShortTimeout)
{
    // The scripted reply waits 30 seconds, far beyond the 0.2-second timeout set below, so the
    // client gives up first.
    service.scriptNext("varify_phone_valid", ScriptedReply::afterDelay(30));
    auto request = HttpRequest::formPost(service.baseUrl() + "varify_phone_valid/", {});
    request.timeoutSeconds = 0.2;
    EXPECT_EQ(send(request).error->code, HttpError::kTimedOut);
}

TEST_F(StandInServiceTest, RecordsRequestsWithFieldsAndPathSegments)
{
    // %20 decodes to a blank inside a path segment. post adds the time and token fields even to an
    // empty form, hence the time field in the record.
    post("uploading_head_portrait/13300000001/null/PI%201", {});
    auto requests = service.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].endpoint, "uploading_head_portrait");
    EXPECT_EQ(requests[0].pathSegments, (std::vector<std::string> { "13300000001", "null", "PI 1" }));
    EXPECT_EQ(requests[0].field("time"), "1797069600000");
}

TEST_F(StandInServiceTest, TextThatIsNotUtf8IsRefusedAtTheDoorAndNeverStored)
{
    const auto session = openSession();
    const auto upload = [&](const std::string& segment, const std::string& fileName) {
        return HttpRequest::multipartPost(service.baseUrl() + "uploading_head_portrait/" + kPhone + "/" + segment + "/PI1",
            {}, { { "file", fileName, "image/jpeg", "JPEG" } });
    };
    struct Case {
        const char* name;
        std::function<Answer()> send;
    };
    // The non-UTF-8 text sits in a different place in each case: form values of three endpoints, a
    // form field name, a path segment and an uploaded file's name. The remaining fields are well
    // formed.
    const Case cases[] = {
        { "nickname", [&] { return post("modify_user_info/", { { "phone", kPhone }, { "nickname", kGbkText }, { "session_id", session }, { "object_id", "PI1" } }); } },
        { "gift message",
            [&] {
                return post("flow_give/", { { "contributor_phone", kPhone }, { "recipient_phone", "18900000002" }, { "trans_token", ServiceDigest::md5("135790") },
                                              { "flow_number", "1024" }, { "flow_type", "gnll" }, { "message", kGbkText }, { "event_session", session },
                                              { "object_id", "PI1" }, { "flag", "1" }, { "endtime", "20271231" } });
            } },
        { "packet message",
            [&] {
                return post("make_redpaper/", { { "phone", kPhone }, { "event_session", session }, { "object_id", "PI1" }, { "trans_token", ServiceDigest::md5("135790") },
                                                  { "lucky_number", "2" }, { "lucky_balance", "2048" }, { "flow_type", "gnll" }, { "message", kGbkText },
                                                  { "lucky_type", "1" } });
            } },
        { "field name", [&] { return post("varify_phone_valid/", { { "phone", "KOVA" }, { kGbkText, "1" } }); } },
        { "path segment", [&] { return send(upload("%C4%E3", "head.jpg")); } },
        { "file name", [&] { return send(upload(session, std::string(kGbkText) + ".jpg")); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = c.send();
        // The refusal is a bare HTTP status that the client reports as kBadServerResponse, while
        // the status code stays readable in reply.
        EXPECT_EQ(answer.reply.statusCode, ServiceRequestReader::kBadRequest);
        ASSERT_TRUE(answer.error);
        EXPECT_EQ(answer.error->code, HttpError::kBadServerResponse);
    }
    // requests() holds only what reached an endpoint, so an empty record shows the refusals
    // happened before dispatch.
    EXPECT_TRUE(service.requests().empty()) << "no endpoint saw them";

    // The seeded nickname is unchanged and there are no packets, so the refused gift, packet and
    // nickname change left no trace in the state.
    const auto login = post("login/", { { "phone", kPhone }, { "loginpassword", ServiceDigest::md5("Kova2026") }, { "status", "0" },
                                          { "login_type", "0" }, { "session_id", "KOVA" } });
    EXPECT_EQ(login.reply.statusCode, 200);
    EXPECT_EQ(login.reply.json["result"]["nickname"], "阿青");
    const auto packets = post("get_redpaper_records/", { { "event_session", session }, { "object_type", "1" }, { "object_id", "PI1" },
                                                           { "msisdn", kPhone }, { "oper_type", "0" }, { "page_number", "1" }, { "page_count", "10" } });
    EXPECT_EQ(packets.reply.statusCode, 200);
    EXPECT_EQ(packets.reply.json["result"], nlohmann::json::array());
}

TEST_F(StandInServiceTest, BodiesAndPartsHaveSizeLimits)
{
    const auto session = openSession();
    const auto form = [&](std::size_t bytes) {
        return HttpRequest::formPost(service.baseUrl() + "get_user_list/", { { "phone", kPhone }, { "list", std::string(bytes, 'a') } });
    };
    const auto upload = [&](std::vector<HttpFilePart> files, HttpFields fields = {}) {
        return HttpRequest::multipartPost(service.baseUrl() + "uploading_head_portrait/" + kPhone + "/" + session + "/PI1",
            std::move(fields), std::move(files));
    };
    // The loop runs to kMaxParts inclusive, giving kMaxParts + 1 fields. Together with the file
    // part, the upload has kMaxParts + 2 parts.
    HttpFields manyFields;
    for (std::size_t field = 0; field <= ServiceRequestReader::kMaxParts; ++field)
        manyFields.emplace_back("f" + std::to_string(field), "1");
    struct Case {
        const char* name;
        HttpRequest request;
        long httpStatus;
    };
    // A 20 MB form is still accepted. A list of exactly kMaxFormBytes, with the phone and the
    // field names on top, takes the body over the limit.
    const Case cases[] = {
        { "address book of 100 KB", form(100 * 1024), 200 },
        { "address book of 20 MB", form(20 * 1024 * 1024), 200 },
        { "form over its limit", form(ServiceRequestReader::kMaxFormBytes), ServiceRequestReader::kTooLarge },
        { "picture of 1 MB", upload({ { "file", "head.jpg", "image/jpeg", std::string(1024 * 1024, 'j') } }), 200 },
        { "picture over its limit", upload({ { "file", "head.jpg", "image/jpeg", std::string(ServiceRequestReader::kMaxPartBytes + 1, 'j') } }),
            ServiceRequestReader::kTooLarge },
        { "too many parts", upload({ { "file", "head.jpg", "image/jpeg", "JPEG" } }, manyFields), ServiceRequestReader::kTooLarge },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(send(c.request).reply.statusCode, c.httpStatus);
    }
    // Only the 1 MB picture reached the upload endpoint, since the oversized and many-part uploads
    // were refused before it.
    EXPECT_EQ(service.requestsTo("uploading_head_portrait").size(), 1u);
}

// A multipart body sent in chunks, with no length to refuse it by, is cut once its parts together
// pass the body limit, each part being within its own: the service stops reading there.
TEST_F(StandInServiceTest, FilePartsCountTowardsTheBodyLimit)
{
    constexpr std::size_t kParts = 16;
    // Each part is 1 KB under the part limit, so only the body limit can stop the upload.
    const std::size_t partBytes = ServiceRequestReader::kMaxPartBytes - 1024;
    // Chunked framing is the size in hex, CRLF, the data and CRLF. Without a Content-Length, the
    // service can only cut the body while reading.
    const auto chunk = [](const std::string& bytes) { return fmt::format("{:x}\r\n", bytes.size()) + bytes + "\r\n"; };
    RawConnection upload(service.port());
    std::size_t taken = upload.sendWhileTaken("POST /KOVAServer/uploading_head_portrait/" + std::string(kPhone) + "/" + openSession()
        + "/PI1 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary=KOVA\r\n"
          "Transfer-Encoding: chunked\r\n\r\n");
    const std::string picture(partBytes, 'j');
    for (std::size_t part = 0; part < kParts; ++part) {
        const auto sent = chunk("--KOVA\r\nContent-Disposition: form-data; name=\"file" + std::to_string(part)
            + "\"; filename=\"p.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n" + picture + "\r\n");
        const auto took = upload.sendWhileTaken(sent);
        taken += took;
        // A part the service did not take in full means it has stopped reading. Further parts
        // would only wait out the two-second guard.
        if (took < sent.size())
            break;
    }
    // The closing boundary and the zero-length chunk end the body if the service is still reading.
    taken += upload.sendWhileTaken(chunk("--KOVA--\r\n") + "0\r\n\r\n");
    // The limit and what socket buffers hold, far below the sixteen parts.
    EXPECT_LT(taken, 3 * ServiceRequestReader::kMaxBodyBytes);
    // No request was dispatched, so cutting the body kept the upload from the endpoint.
    EXPECT_TRUE(service.requestsTo("uploading_head_portrait").empty());
}

// Slow clients hold sockets while their requests come, never the workers: while they dribble no
// worker is busy, and a login is answered before any of them is let go. The service waits for
// them as long as the test may last, so that only a held worker could keep the login waiting.
TEST_F(StandInServiceTest, SlowClientsCannotHoldUpTheRest)
{
    constexpr double kByteIntervalSeconds = 0.5;
    constexpr int kMostRounds = 20;
    ServiceOptions options;
    // Read and request deadlines as long as the hang guard mean the service does not drop the slow
    // clients while the test runs.
    options.readTimeoutSeconds = kHangGuardSeconds;
    options.requestDeadlineSeconds = kHangGuardSeconds;
    StandInService patient(ServiceState::builtIn(), options);
    ASSERT_TRUE(patient.start());
    // Each SlowClients is destroyed, and its sockets closed, before the larger count starts.
    for (int count : { 64, 128 }) {
        SCOPED_TRACE(count);
        SlowClients slow(patient.port(), count, kByteIntervalSeconds, kMostRounds);
        // After two rounds, every connected client has sent at least its first byte and is
        // mid-request.
        ASSERT_TRUE(runUntil([&] { return slow.roundsSent() >= 2; }, "two rounds of the slow clients' bytes"));
        // Holding a partial request must not occupy a worker.
        EXPECT_EQ(patient.busyWorkers(), 0u);
        const auto answer = send(login(patient));
        ASSERT_FALSE(answer.error) << answer.error->localizedDescription;
        EXPECT_EQ(answer.reply.json["status"], 200);
        // No slow client was closed, so the login was answered while all of them still waited.
        EXPECT_EQ(slow.closed(), 0);
    }
}

// However steadily a client dribbles, its whole request has a deadline; and one address may keep
// only so many connections waiting for their requests: one more is closed, while those waiting,
// which the service would wait for as long as the test may last, stay open.
TEST_F(StandInServiceTest, ARequestHasADeadlineAndAnAddressAShareOfWaitingConnections)
{
    ServiceOptions options;
    // Both the idle read timeout and the whole-request deadline are one second.
    options.readTimeoutSeconds = 1;
    options.requestDeadlineSeconds = 1;
    StandInService strict(ServiceState::builtIn(), options);
    ASSERT_TRUE(strict.start());
    {
        // A byte every fifth of a second for longer than the wait: only the deadline ends them.
        constexpr double kByteIntervalSeconds = 0.2;
        // The rounds span twice the hang guard, outlasting runUntil's wait. The 0.2-second byte
        // gap stays under the one-second read timeout, so closure can come only from the request
        // deadline.
        SlowClients dribbling(strict.port(), 4, kByteIntervalSeconds, static_cast<int>(2 * kHangGuardSeconds / kByteIntervalSeconds));
        EXPECT_TRUE(runUntil([&] { return dribbling.closed() == 4; }, "the deadline to close the four dribbling clients"));
    }
    ServiceOptions sharing;
    sharing.readTimeoutSeconds = kHangGuardSeconds;
    sharing.requestDeadlineSeconds = kHangGuardSeconds;
    // All test connections come from loopback and so share one address's allowance of 8.
    sharing.waitingPerAddress = 8;
    StandInService shared(ServiceState::builtIn(), sharing);
    ASSERT_TRUE(shared.start());
    std::vector<std::unique_ptr<RawConnection>> waiting;
    for (std::size_t client = 0; client < sharing.waitingPerAddress; ++client) {
        waiting.push_back(std::make_unique<RawConnection>(shared.port()));
        // Each sends a fragment of a request line, so it counts as waiting for its request.
        ASSERT_TRUE(waiting.back()->send("POST /KOVA"));
    }
    // The ninth connection from the same address is one over the share.
    RawConnection oneTooMany(shared.port());
    EXPECT_TRUE(oneTooMany.closedByServiceSoon()) << "the service closing the connection one over the address's share";
    // The eight earlier connections are still open, checked without waiting.
    for (const auto& connection : waiting)
        EXPECT_FALSE(connection->closedByService());
}

TEST_F(StandInServiceTest, SilentOrStalledConnectionsAreClosed)
{
    ServiceOptions options;
    // Only the read timeout is shortened, so each case is closed for silence or a stall, not for
    // the request deadline.
    options.readTimeoutSeconds = 0.2;
    StandInService quick(ServiceState::builtIn(), options);
    ASSERT_TRUE(quick.start());
    const std::string headers = "POST /KOVAServer/varify_phone_valid/ HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    struct Case {
        const char* name;
        std::string sent;
    };
    // Each case stops at a different stage. The last one promises 100 bytes of body by
    // Content-Length but sends only the 7 of phone=1.
    const Case cases[] = {
        { "silent", "" },
        { "stalled in the request line", "POST /KOVA" },
        { "stalled in the headers", headers },
        { "stalled in the body", headers + "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 100\r\n\r\nphone=1" },
    };
    std::vector<std::unique_ptr<RawConnection>> connections;
    for (const auto& c : cases) {
        connections.push_back(std::make_unique<RawConnection>(quick.port()));
        // The silent case sends nothing, because connecting alone must start the timeout.
        ASSERT_TRUE(c.sent.empty() || connections.back()->send(c.sent)) << c.name;
    }
    for (std::size_t index = 0; index < connections.size(); ++index) {
        SCOPED_TRACE(cases[index].name);
        EXPECT_TRUE(connections[index]->closedByServiceSoon()) << "the service closing the stalled connection";
    }
}

TEST_F(StandInServiceTest, RecordKeepsOnlyTheLatestRequestsUpToItsBound)
{
    struct Case {
        const char* name;
        std::size_t bound;
        std::vector<std::string> kept;
    };
    // Three requests go out in order. A bound of 2 drops the oldest, varify_phone_valid, and a
    // bound of 0 records nothing.
    const Case cases[] = {
        { "no record", 0, {} },
        { "the latest two", 2, { "get_phone_number", "varify_phone_query" } },
        { "all within the bound", 5, { "varify_phone_valid", "get_phone_number", "varify_phone_query" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceOptions options;
        options.recordedRequests = c.bound;
        // A fresh service per case keeps the earlier cases' requests out of the record.
        StandInService recording(ServiceState::builtIn(), options);
        ASSERT_TRUE(recording.start());
        for (const char* endpoint : { "varify_phone_valid/", "get_phone_number/", "varify_phone_query/" })
            send(HttpRequest::formPost(recording.baseUrl() + endpoint, { { "phone", "KOVA" } }));
        std::vector<std::string> kept;
        for (const auto& request : recording.requests())
            kept.push_back(request.endpoint);
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(StandInServiceTest, HandsOutAnUploadedAvatarAtItsPath)
{
    // The login result gives the session and prd_inst_id that the upload path takes as segments.
    auto user = send(login(service)).reply.json["result"];
    auto address = service.baseUrl() + "uploading_head_portrait/13300000001/" + user["event_session"].get<std::string>() + "/"
        + user["prd_inst_id"].get<std::string>();
    // The picture holds binary bytes, including a NUL. The explicit length keeps the bytes after
    // the NUL, so the fetch must return all ten unchanged.
    const std::string picture("\x89PNG\r\n\x1a\n\0\x01", 10);
    // The stored path comes from the part's file name under the subscriber's phone. The fetch
    // below returns the content type the part was sent with.
    auto upload = send(HttpRequest::multipartPost(address, {}, { { "a.jpg", "a.jpg", "image/jpg", picture } }));
    ASSERT_EQ(upload.reply.json["status"], 0);
    auto path = upload.reply.json["result"].get<std::string>();
    EXPECT_EQ(path, "images/head/13300000001/a.jpg");

    auto fetched = send(HttpRequest::get(service.baseUrl() + path));
    EXPECT_FALSE(fetched.error);
    EXPECT_EQ(fetched.reply.body, picture);
    EXPECT_EQ(fetched.reply.contentType, "image/jpg");
    // A picture never uploaded is refused, which the client reports as kBadServerResponse.
    EXPECT_EQ(send(HttpRequest::get(service.baseUrl() + "images/head/none.jpg")).error->code, HttpError::kBadServerResponse);
}

// Every upload under a new file name once kept a picture more, for as long as the service ran.
TEST_F(StandInServiceTest, ANewPictureReplacesTheSubscribersOldOne)
{
    // Sixty uploads of 1 MB each go out under different names. If every one were kept,
    // pictureBytes would reach 60 MB.
    constexpr int kUploads = 60;
    constexpr std::size_t kPictureBytes = 1024 * 1024;
    const auto address = service.baseUrl() + "uploading_head_portrait/" + kPhone + "/" + openSession() + "/PI1";
    std::string firstPath;
    std::string lastPath;
    for (int upload = 0; upload < kUploads; ++upload) {
        const auto name = "head" + std::to_string(upload) + ".jpg";
        const auto answer = send(HttpRequest::multipartPost(address, {}, { { "file", name, "image/jpeg", std::string(kPictureBytes, 'j') } }));
        ASSERT_EQ(answer.reply.json["status"], 0) << upload;
        lastPath = answer.reply.json["result"].get<std::string>();
        if (upload == 0)
            firstPath = lastPath;
    }
    // The state holds at most one picture's bytes, the latest.
    EXPECT_LE(service.withState([](ServiceState& state) { return state.pictureBytes(); }), kPictureBytes);
    EXPECT_EQ(send(HttpRequest::get(service.baseUrl() + lastPath)).reply.body->size(), kPictureBytes);
    // The first upload's path no longer serves its picture.
    EXPECT_EQ(send(HttpRequest::get(service.baseUrl() + firstPath)).error->code, HttpError::kBadServerResponse);
}

// The operator's pattern is compiled once, not once per contact of a friends list: answering a
// hundred contacts compiles it no more.
TEST(ServiceStateTest, AFriendsListCompilesThePatternOnce)
{
    constexpr int kContacts = 100;
    std::string error;
    // The state is built from the built-in seed without a service. error explains any failure.
    auto state = ServiceState::fromSeed(ServiceState::builtInSeed(), error);
    ASSERT_TRUE(state) << error;
    auto contacts = nlohmann::json::array();
    for (int contact = 0; contact < kContacts; ++contact)
        contacts.push_back({ { "name", "友" + std::to_string(contact) }, { "phonenumber", std::to_string(13300000000LL + contact) } });
    ServiceRequest request;
    request.endpoint = "get_user_list";
    // The contact list is sent as JSON text, as the client does. Phones run from 13300000000 to
    // 13300000099.
    request.fields = { { "phone", kPhone }, { "event_session", state->openSession(kPhone) }, { "list", contacts.dump() } };
    const auto endpoints = EndpointTable::standard();
    const auto* endpoint = endpoints.find("get_user_list");
    ASSERT_TRUE(endpoint);
    // The compilation counter is static and read before and after the handler. The difference
    // isolates the handler from the state's own construction above.
    const auto compiledBefore = ServiceState::phonePatternCompilations();
    const auto reply = endpoint->handler(*state, request);
    EXPECT_EQ(reply.envelope()["result"].size(), static_cast<std::size_t>(kContacts));
    EXPECT_EQ(ServiceState::phonePatternCompilations(), compiledBefore);
}

TEST(ServiceStateTest, SeedsSubscribersAndRefusesMalformedSeeds)
{
    std::string error;
    // One subscriber is seeded with a device and a gesture. The device lookup below leads back to
    // its phone.
    auto state = ServiceState::fromSeed(
        { { "subscribers", { { { "phone", "13300000009" }, { "password", "Pw1234" }, { "device", "D1" }, { "gesture", "0123" } } } } },
        error);
    ASSERT_TRUE(state);
    ASSERT_TRUE(state->subscriber("13300000009"));
    // The seeded password is stored as its MD5 digest.
    EXPECT_EQ(state->subscriber("13300000009")->passwordDigest, ServiceDigest::md5("Pw1234"));
    EXPECT_EQ(state->device("D1")->phone, "13300000009");
    // A 133 prefix passes the operator pattern, while 134 does not.
    EXPECT_TRUE(state->isOperatorNumber("13300000009"));
    EXPECT_FALSE(state->isOperatorNumber("13400000009"));

    // A phone given as a number rather than a string fails the seed and fills error. An unbalanced
    // pattern "(" fails too.
    EXPECT_FALSE(ServiceState::fromSeed({ { "subscribers", { { { "phone", 5 } } } } }, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ServiceState::fromSeed({ { "phonePattern", "(" } }, error));
}

// A seeded packet is paid from its sender's bank and waits for the phones it was sent to; one the
// service could not have made is refused with the reason.
TEST(ServiceStateTest, SeedsRedPacketsFromTheSendersBank)
{
    auto seedWith = [](nlohmann::json packet) {
        auto seed = ServiceState::builtInSeed();
        seed["redPackets"] = nlohmann::json::array({ std::move(packet) });
        return seed;
    };
    std::string error;
    // 5120 KB in 2 shares gives 2560 KB each. The type is upper case here, yet the bank total
    // below is read as bdll.
    auto state = ServiceState::fromSeed(
        seedWith({ { "sender", "18900000002" }, { "type", "BDLL" }, { "kb", 5120 }, { "shares", 2 }, { "to", { "13300000001" } } }),
        error);
    ASSERT_TRUE(state) << error;
    auto packets = state->ledger().packets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_TRUE(packets.front()->isSentTo("13300000001"));
    EXPECT_EQ(packets.front()->shares, (std::vector<long long> { 2560, 2560 }));
    // 15 × 1024 KB left after paying 5120 KB means the sender's bdll bank held 20 × 1024 KB. That
    // is why 21 × 1024 KB below is larger than the bank.
    EXPECT_EQ(state->ledger().bankTotal("18900000002", "bdll"), 15 * 1024);

    struct Case {
        const char* name;
        nlohmann::json packet;
        const char* reason;
    } refused[] = {
        { "larger than the bank", { { "sender", "18900000002" }, { "type", "bdll" }, { "kb", 21 * 1024 } }, "larger than the sender's bank" },
        { "no subscriber", { { "sender", "13300000077" }, { "type", "bdll" }, { "kb", 1024 } }, "no subscriber" },
        { "unknown type", { { "sender", "18900000002" }, { "type", "5g" }, { "kb", 1024 } }, "refuses" },
        { "too many shares", { { "sender", "18900000002" }, { "type", "bdll" }, { "kb", 1024 }, { "shares", 101 } }, "refuses" },
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        error.clear();
        EXPECT_FALSE(ServiceState::fromSeed(seedWith(c.packet), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}
}
