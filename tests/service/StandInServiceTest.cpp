#include "platform/net/HttpClient.h"
#include "service/lib/ServiceDigest.h"
#include "service/lib/ServiceRequestReader.h"
#include "service/lib/StandInService.h"
#include "tests/support/PlatformTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>

namespace kovaline {
namespace {

constexpr const char* kPhone = "13300000001";
// "你好" in GBK: bytes that are not UTF-8.
constexpr const char* kGbkText = "\xC4\xE3\xBA\xC3";

// A client on a real loopback socket that sends what the test gives it, as little of a request
// as it likes, and then waits for the service to close the connection.
class RawConnection {
public:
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
        return connected_ && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    // Whether the service closed the connection within the bound; what it sent before is dropped.
    bool closedWithin(double seconds) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        char buffer[512];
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

private:
    int fd_;
    bool connected_ = false;
};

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
        ASSERT_TRUE(service.start());
    }

    // Sends the fields in token order with "time" and a token, as the client does.
    Answer post(const std::string& path, HttpFields fields, std::optional<std::string> token = std::nullopt)
    {
        fields.emplace_back("time", "1797069600000");
        std::string joined;
        for (const auto& [name, value] : fields)
            joined += value;
        fields.emplace_back("token", token.value_or(ServiceDigest::md5(joined)));
        return send(HttpRequest::formPost(service.baseUrl() + path, fields));
    }

    Answer send(HttpRequest request, double realBoundSeconds = 10)
    {
        Answer answer;
        HttpClient::shared().send(
            std::move(request), [&](const HttpReply& reply) { answer = { true, reply, std::nullopt }; },
            [&](const HttpReply& reply, const HttpError& error) { answer = { true, reply, error }; });
        EXPECT_TRUE(runUntil([&] { return answer.done; }, realBoundSeconds));
        return answer;
    }

    std::string openSession()
    {
        return service.withState([](ServiceState& state) { return state.openSession(kPhone); });
    }

    StandInService service;
};

TEST_F(StandInServiceTest, RefusesAWrongTokenAndAnswersTheInitParameters)
{
    EXPECT_EQ(post("login/", { { "phone", "13300000001" } }, "0123")
                  .reply.json["status"],
        220);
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
    EXPECT_EQ(first["result"]["event_session"].get<std::string>().size(), 32u);
    EXPECT_EQ(login("13300000001", "wrong1")["status"], 204);
    EXPECT_EQ(login("13399999999", "Kova2026")["status"], 209);

    auto code = service.withState([](ServiceState& state) { return state.sendSmsCode("18100000003"); });
    auto regist = [&](const std::string& phone, const std::string& smsCode) {
        return post("regist/", { { "phone", phone }, { "verificationcode", ServiceDigest::md5(smsCode) },
                                   { "loginpassword", ServiceDigest::md5("Abc123") }, { "nickname", "KOVA" },
                                   { "autotrans", "1" } })
            .reply.json;
    };
    EXPECT_EQ(regist("18100000003", "000000x")["status"], 205);
    EXPECT_EQ(regist("12000000003", code)["status"], 229);
    EXPECT_EQ(regist("18100000003", code)["status"], 200);
    EXPECT_EQ(regist("18100000003", code)["status"], 207);
    EXPECT_EQ(login("18100000003", "Abc123")["result"]["autotrans"], "1");
}

TEST_F(StandInServiceTest, AnswersScriptedRepliesInOrderThenItsOwn)
{
    service.scriptNext("varify_phone_valid", ScriptedReply::withStatus(206, "会话状态错误"));
    service.scriptNext("varify_phone_valid", ScriptedReply::withHttpStatus(500));
    service.scriptNext("varify_phone_valid", ScriptedReply::withContentType("text/xml"));
    service.scriptNext("varify_phone_valid", ScriptedReply::withBody("<html>", "application/json"));
    service.scriptNext("varify_phone_valid", ScriptedReply::droppedConnection());
    HttpFields fields { { "phone", "KOVA" } };
    EXPECT_EQ(post("varify_phone_valid/", fields).reply.json["status"], 206);
    EXPECT_EQ(post("varify_phone_valid/", fields).error->code, HttpError::kBadServerResponse);
    EXPECT_EQ(post("varify_phone_valid/", fields).error->code, HttpError::kCannotDecodeContentData);
    EXPECT_EQ(post("varify_phone_valid/", fields).error->code, HttpError::kJsonParseError);
    EXPECT_EQ(post("varify_phone_valid/", fields).error->code, HttpError::kNetworkConnectionLost);
    EXPECT_EQ(post("varify_phone_valid/", fields).reply.json["status"], 0);
    EXPECT_EQ(post("no_such_endpoint/", fields).error->code, HttpError::kBadServerResponse);
}

TEST_F(StandInServiceTest, ScriptedDelayOutlastsAShortTimeout)
{
    service.scriptNext("varify_phone_valid", ScriptedReply::afterDelay(30));
    auto request = HttpRequest::formPost(service.baseUrl() + "varify_phone_valid/", {});
    request.timeoutSeconds = 0.2;
    EXPECT_EQ(send(request).error->code, HttpError::kTimedOut);
}

TEST_F(StandInServiceTest, RecordsRequestsWithFieldsAndPathSegments)
{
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
        EXPECT_EQ(answer.reply.statusCode, ServiceRequestReader::kBadRequest);
        ASSERT_TRUE(answer.error);
        EXPECT_EQ(answer.error->code, HttpError::kBadServerResponse);
    }
    EXPECT_TRUE(service.requests().empty()) << "no endpoint saw them";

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
    HttpFields manyFields;
    for (std::size_t field = 0; field <= ServiceRequestReader::kMaxParts; ++field)
        manyFields.emplace_back("f" + std::to_string(field), "1");
    struct Case {
        const char* name;
        HttpRequest request;
        long httpStatus;
    };
    const Case cases[] = {
        { "address book of 100 KB", form(100 * 1024), 200 },
        { "body over its limit", form(ServiceRequestReader::kMaxBodyBytes), ServiceRequestReader::kTooLarge },
        { "picture of 1 MB", upload({ { "file", "head.jpg", "image/jpeg", std::string(1024 * 1024, 'j') } }), 200 },
        { "picture over its limit", upload({ { "file", "head.jpg", "image/jpeg", std::string(ServiceRequestReader::kMaxPartBytes + 1, 'j') } }),
            ServiceRequestReader::kTooLarge },
        { "too many parts", upload({ { "file", "head.jpg", "image/jpeg", "JPEG" } }, manyFields), ServiceRequestReader::kTooLarge },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(send(c.request).reply.statusCode, c.httpStatus);
    }
    EXPECT_EQ(service.requestsTo("uploading_head_portrait").size(), 1u);
}

TEST_F(StandInServiceTest, SlowClientsCannotHoldUpTheRest)
{
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int client = 0; client < 8; ++client) {
        slow.push_back(std::make_unique<RawConnection>(service.port()));
        ASSERT_TRUE(slow.back()->send("POST /KOVAServer/varify_phone_valid/ HTTP/1.1\r\nHost: 127"));
    }
    auto request = HttpRequest::formPost(service.baseUrl() + "varify_phone_valid/", { { "phone", "KOVA" } });
    request.timeoutSeconds = 0.5;
    const auto answer = send(request, 2);
    EXPECT_EQ(answer.reply.statusCode, 200);
    EXPECT_FALSE(answer.error);
}

TEST_F(StandInServiceTest, SilentOrStalledConnectionsAreClosed)
{
    ServiceOptions options;
    options.readTimeoutSeconds = 0.2;
    StandInService quick(ServiceState::builtIn(), options);
    ASSERT_TRUE(quick.start());
    const std::string headers = "POST /KOVAServer/varify_phone_valid/ HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    struct Case {
        const char* name;
        std::string sent;
    };
    const Case cases[] = {
        { "silent", "" },
        { "stalled in the request line", "POST /KOVA" },
        { "stalled in the headers", headers },
        { "stalled in the body", headers + "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 100\r\n\r\nphone=1" },
    };
    std::vector<std::unique_ptr<RawConnection>> connections;
    for (const auto& c : cases) {
        connections.push_back(std::make_unique<RawConnection>(quick.port()));
        ASSERT_TRUE(c.sent.empty() || connections.back()->send(c.sent)) << c.name;
    }
    for (std::size_t index = 0; index < connections.size(); ++index) {
        SCOPED_TRACE(cases[index].name);
        EXPECT_TRUE(connections[index]->closedWithin(2));
    }
}

TEST_F(StandInServiceTest, RecordKeepsOnlyTheLatestRequestsUpToItsBound)
{
    struct Case {
        const char* name;
        std::size_t bound;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        { "no record", 0, {} },
        { "the latest two", 2, { "get_phone_number", "varify_phone_query" } },
        { "all within the bound", 5, { "varify_phone_valid", "get_phone_number", "varify_phone_query" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceOptions options;
        options.recordedRequests = c.bound;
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
    auto login = post("login/", { { "phone", "13300000001" }, { "loginpassword", ServiceDigest::md5("Kova2026") },
                                    { "status", "0" }, { "login_type", "0" }, { "session_id", "KOVA" } })
                     .reply.json["result"];
    auto address = service.baseUrl() + "uploading_head_portrait/13300000001/" + login["event_session"].get<std::string>() + "/"
        + login["prd_inst_id"].get<std::string>();
    const std::string picture("\x89PNG\r\n\x1a\n\0\x01", 10);
    auto upload = send(HttpRequest::multipartPost(address, {}, { { "a.jpg", "a.jpg", "image/jpg", picture } }));
    ASSERT_EQ(upload.reply.json["status"], 0);
    auto path = upload.reply.json["result"].get<std::string>();
    EXPECT_EQ(path, "images/head/13300000001/a.jpg");

    auto fetched = send(HttpRequest::get(service.baseUrl() + path));
    EXPECT_FALSE(fetched.error);
    EXPECT_EQ(fetched.reply.body, picture);
    EXPECT_EQ(fetched.reply.contentType, "image/jpg");
    EXPECT_EQ(send(HttpRequest::get(service.baseUrl() + "images/head/none.jpg")).error->code, HttpError::kBadServerResponse);
}

TEST(ServiceStateTest, SeedsSubscribersAndRefusesMalformedSeeds)
{
    std::string error;
    auto state = ServiceState::fromSeed(
        { { "subscribers", { { { "phone", "13300000009" }, { "password", "Pw1234" }, { "device", "D1" }, { "gesture", "0123" } } } } },
        error);
    ASSERT_TRUE(state);
    ASSERT_TRUE(state->subscriber("13300000009"));
    EXPECT_EQ(state->subscriber("13300000009")->passwordDigest, ServiceDigest::md5("Pw1234"));
    EXPECT_EQ(state->device("D1")->phone, "13300000009");
    EXPECT_TRUE(state->isOperatorNumber("13300000009"));
    EXPECT_FALSE(state->isOperatorNumber("13400000009"));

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
    auto state = ServiceState::fromSeed(
        seedWith({ { "sender", "18900000002" }, { "type", "BDLL" }, { "kb", 5120 }, { "shares", 2 }, { "to", { "13300000001" } } }),
        error);
    ASSERT_TRUE(state) << error;
    auto packets = state->ledger().packets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_TRUE(packets.front()->isSentTo("13300000001"));
    EXPECT_EQ(packets.front()->shares, (std::vector<long long> { 2560, 2560 }));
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
