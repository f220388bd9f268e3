#include "platform/net/HttpClient.h"
#include "service/lib/ServiceDigest.h"
#include "service/lib/StandInService.h"
#include "tests/support/PlatformTest.h"

namespace kovaline {
namespace {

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

    Answer send(HttpRequest request)
    {
        Answer answer;
        HttpClient::shared().send(
            std::move(request), [&](const HttpReply& reply) { answer = { true, reply, std::nullopt }; },
            [&](const HttpReply& reply, const HttpError& error) { answer = { true, reply, error }; });
        EXPECT_TRUE(runUntil([&] { return answer.done; }));
        return answer;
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

}
}
