/*
 * Exercises the request frame shared by the API endpoints against a scripted service. It checks
 * how a call becomes a request for each variant, and how a reply's status becomes a code in raw or
 * normalised mode. It also checks which statuses swap the service's message for a fixed text, and
 * which replies count as transport failures answering -1004. Calls reach the frame either directly
 * through sendCall or through real ZAVApi endpoints, and each endpoint's next reply is scripted
 * before asking. The session-ended path is checked in its order: the handler is answered first,
 * then the alert is shown, then the user is logged out, once.
 */
#include "core/api/ZAVApiFrame.h"
#include "core/model/ZAVFlowBank.h"
#include "core/model/ZAVLoginInfo.h"
#include "platform/foundation/PlatformClock.h"
#include "service/lib/ServiceDigest.h"
#include "tests/core/api/ApiServiceTestFixture.h"

namespace kovaline {
namespace {

using Frame = ZAVApiFrame;

// A hand-made call of the probe operation, as endpoints of any variant make theirs.
Frame::Call callTo(const std::string& endpoint, Frame::Variant variant)
{
    // The operation name "probe" is what log lines are tagged with, while the endpoint chooses the
    // scripted route; the transport failure test relies on this when it matches "ZAVApi (probe)"
    // for a call to varify_phone_valid.
    auto made = Frame::call("probe", endpoint, { { "phone", "KOVA" } });
    made.variant = variant;
    return made;
}

// Sends the call through the frame and answers the handler with the normalised code and the result.
void sendCall(const Frame::Call& call, ZAVApiHandler<nlohmann::json> handler)
{
    // The failure lambda passes no result, so a transport failure reaches the handler with only
    // its code and message. A reply is mapped with normalised codes, so status 0 arrives as 1.
    Frame::send(
        nullptr, call,
        [handler](const Frame::Reply& reply) {
            handler(Frame::code(Frame::CodeMode::Normalised, reply.statusValue), reply.message, reply.result());
        },
        [handler](int32_t code, const std::string& message) { handler(code, message, nullptr); });
}

class ZAVApiFrameTest : public ApiServiceTest {
protected:
    // Asks an endpoint with normalised codes and one with raw codes, each answered by its next script.
    std::pair<Answer<nlohmann::json>, Answer<std::shared_ptr<ZAVLoginInfo>>> askInBothCodeModes()
    {
        Answer<nlohmann::json> normalised;
        Answer<std::shared_ptr<ZAVLoginInfo>> raw;
        // varify_phone_valid answers with normalised codes and get_phone_numberWithHanlder with
        // raw ones. One script per endpoint must be queued before calling, and both requests are
        // sent before either is awaited.
        std::make_shared<ZAVApi>()->varify_phone_valid("13300000001", normalised.handler());
        std::make_shared<ZAVApi>()->get_phone_numberWithHanlder(raw.handler());
        waitFor(normalised);
        waitFor(raw);
        return { normalised, raw };
    }
};

TEST_F(ZAVApiFrameTest, TimeIsTheTruncatedMillisecondsAndTheTokenCoversTheValuesInOrder)
{
    // The virtual clock starts at kStartEpoch, giving the whole seconds followed by three zero
    // milliseconds.
    auto api = std::make_shared<ZAVApi>();
    EXPECT_EQ(api->getCurrentTimeStamp(), "1797069600000");
    // Fractions are truncated, not rounded: 0.1239 s is 123.9 ms and is written as 123.
    PlatformClock::setVirtual(1797069600.1239);
    EXPECT_EQ(api->getCurrentTimeStamp(), "1797069600123");
    // Restores the start time so the signed fields below carry the same time value as every other
    // test.
    PlatformClock::setVirtual(kStartEpoch);

    // The time field is placed after the first group and before the second, and the token comes
    // last, covering the values in that order.
    auto fields = Frame::signedFields({ { "phone", "13300000001" } }, { { "list", "[]" } });
    EXPECT_EQ(fields, (HttpFields { { "phone", "13300000001" }, { "time", "1797069600000" }, { "list", "[]" },
                          { "token", "399f8cab662556a5432d44f69110dcef" } }));
}

TEST_F(ZAVApiFrameTest, CodeModes)
{
    struct Case {
        int64_t status;
        int32_t raw;
        int32_t normalised;
    };
    // Raw passes the status through. Normalised turns 0 into 1, keeps 200, negates other positive
    // statuses (202 becomes -202, 1 becomes -1) and leaves negatives such as -3 unchanged.
    const Case cases[] = { { 0, 0, 1 }, { 200, 200, 200 }, { 202, 202, -202 }, { -3, -3, -3 }, { 1, 1, -1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(Frame::code(Frame::CodeMode::Raw, c.status), c.raw);
        EXPECT_EQ(Frame::code(Frame::CodeMode::Normalised, c.status), c.normalised);
    }
}

TEST_F(ZAVApiFrameTest, EveryListedStatusAnswersItsTextInBothCodeModes)
{
    // Each of these statuses replaces the service's message with the fixed text beside it,
    // whichever code mode the endpoint uses.
    const std::vector<std::pair<int, std::string>> table {
        { 201, "失败" }, { 204, "密码错误" }, { 205, "验证码错误" }, { 206, "会话状态错误" }, { 207, "用户已经被注册过" },
        { 209, "用户未注册" }, { 210, "流量转出失败" }, { 211, "用户被锁定" }, { 212, "发红包列表错误" },
        { 213, "查询可用流量失败" }, { 214, "帐本余额不足" }, { 215, "查询银行失败" }, { 216, "用户已经登录" },
        { 217, "红包抢重复" }, { 218, "不能送红包或流量给自己" }, { 220, "校验码校验失败" }, { 221, "获取好友列表失败" },
        { 225, "用户已退出" }, { 226, "转赠金额为0" }, { 227, "无可抢红包" }, { 228, "红包已失效" },
        { 229, "用户不允许注册" }, { 230, "登录密码和交易密码一致了" },
        { 231, "您的赠送次数或赠送额度已达到上限，请择日再送。" }, { 8985, "用户名或密码错误" },
    };
    for (const auto& [status, text] : table) {
        SCOPED_TRACE(status);
        // The raw endpoint is given the negated status: raw passes -status through while
        // normalised negates +status, so both must end at -status and find the same text.
        service.scriptNext("varify_phone_valid", ScriptedReply::withStatus(status, "service text", "1"));
        service.scriptNext("get_phone_number", ScriptedReply::withStatus(-status, "service text", nlohmann::json::object()));
        auto [normalised, raw] = askInBothCodeModes();
        EXPECT_EQ(normalised.code, -status);
        EXPECT_EQ(normalised.message, text);
        // A listed status drops the reply's result in both modes, leaving a null JSON for one
        // endpoint and a null record for the other.
        EXPECT_TRUE(normalised.result.is_null());
        EXPECT_EQ(raw.code, -status);
        EXPECT_EQ(raw.message, text);
        EXPECT_EQ(raw.result, nullptr);
    }
    // 206 is in the table, yet nothing was logged out, so neither endpoint runs the session-ended
    // check.
    EXPECT_TRUE(events.empty());
}

TEST_F(ZAVApiFrameTest, UnlistedStatusesPassWithTheServiceMessage)
{
    struct Case {
        nlohmann::json envelope;
        int32_t raw;
        int32_t normalised;
    };
    // Statuses missing from the table keep the service's message. A status sent as the string
    // "202" is read as the number, and an envelope with no status is read as status 0.
    const Case cases[] = {
        { { { "status", 0 }, { "message", "m" } }, 0, 1 },
        { { { "status", 200 }, { "message", "m" } }, 200, 200 },
        { { { "status", "202" }, { "message", "m" } }, 202, -202 },
        { { { "status", 219 }, { "message", "m" } }, 219, -219 },
        { { { "status", 224 }, { "message", "m" } }, 224, -224 },
        { { { "message", "m" } }, 0, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.envelope.dump());
        service.scriptNext("varify_phone_valid", ScriptedReply::withEnvelope(c.envelope));
        service.scriptNext("get_phone_number", ScriptedReply::withEnvelope(c.envelope));
        auto [normalised, raw] = askInBothCodeModes();
        EXPECT_EQ(normalised.code, c.normalised);
        EXPECT_EQ(raw.code, c.raw);
        EXPECT_EQ(normalised.message, "m");
        // Unlike a listed status, an unlisted failing one such as 219 still hands the raw endpoint
        // a record.
        EXPECT_NE(raw.result, nullptr);
    }
}

TEST_F(ZAVApiFrameTest, ForcedLogoutAnswersTheHandlerThenAlertsThenLogsOut)
{
    auto api = std::make_shared<ZAVApi>();
    // Each entry records the code and message the block got, and which alert was on screen at that
    // moment.
    auto block = [this](int32_t code, const std::optional<std::string>& message) {
        events.push_back(std::to_string(code) + " " + message.value_or("") + " alert:" + shownAlertMessage());
    };
    // The first entry reads alert:none, so the block is answered with the negated code and table
    // text before the alert appears; then the logout flow runs with the forced-logout text.
    EXPECT_TRUE(api->checkGlobelError(206, "x", true, block));
    EXPECT_EQ(events, (std::vector<std::string> { "-206 会话状态错误 alert:none", "logoutFlow 您的账户已被迫下线，请重新登录" }));
    // While that alert is on screen, another ended session answers the block only.
    EXPECT_TRUE(api->checkGlobelError("-206", "x", true, block));
    // With the last flag false, the call still reports true and answers the block.
    EXPECT_TRUE(api->checkGlobelError(206, "x", false, block));
    // 200 returns false and adds nothing. The four events are the first call's two plus one block
    // entry from each of the next two calls.
    EXPECT_FALSE(api->checkGlobelError(200, "x", true, block));
    EXPECT_EQ(events.size(), 4u);
    // Only one alert panel is up despite three ended-session calls.
    EXPECT_EQ(ModalPanel::panelsOnScreen().size(), 1u);
}

TEST_F(ZAVApiFrameTest, EndpointsWithoutTheCheckLeaveTheSessionOn206)
{
    // login does not run the session-ended check, so 206 is answered as a plain refusal with its
    // table text and no logout event.
    service.scriptNext("login", ScriptedReply::withStatus(206, "x"));
    Answer<std::shared_ptr<ZAVLoginInfo>> answer;
    std::make_shared<ZAVApi>()->login("13300000001", "Kova2026", false, false, "KOVA", answer.handler());
    waitFor(answer);
    EXPECT_EQ(answer.code, -206);
    EXPECT_EQ(answer.message, "会话状态错误");
    EXPECT_TRUE(events.empty());
}

TEST_F(ZAVApiFrameTest, EachVariantHandsItsOwnTimeoutAndReplyTypes)
{
    struct Case {
        Frame::Variant variant;
        double timeout;
        std::vector<std::string> accepted;
        bool charset;
    };
    const std::vector<std::string> json { "application/json", "text/json", "text/javascript" };
    // Manager variants wait 15 seconds and the others 60. Only Manager also accepts html and plain
    // text, the hand-built ones add a Charset header, and the text-reply variant restricts no
    // content type at all.
    const Case cases[] = {
        { Frame::Variant::Manager, 15, { "application/json", "text/json", "text/html", "text/plain" }, false },
        { Frame::Variant::ManagerJsonTypes, 15, json, false },
        { Frame::Variant::Multipart, 60, json, false },
        { Frame::Variant::HandBuilt, 60, json, true },
        { Frame::Variant::HandBuiltTextReply, 60, {}, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.variant));
        auto request = Frame::request(callTo("login", c.variant));
        EXPECT_EQ(request.timeoutSeconds, c.timeout);
        EXPECT_EQ(request.acceptedContentTypes, c.accepted);
        // Comparing the whole header set checks that Charset is the only header, not merely
        // present.
        EXPECT_EQ(request.headers == (HttpFields { { "Charset", "UTF-8" } }), c.charset);
    }
}

TEST_F(ZAVApiFrameTest, TextReplyReadsABodyThatIsNotJsonAsAnEmptyEnvelope)
{
    // A body that is not JSON, in a type the text-reply variant accepts, is read as an envelope
    // without status. It normalises to 1 with no message and a null result instead of a transport
    // failure.
    service.scriptNext("get_user_list", ScriptedReply::withBody("not json {", "text/html"));
    Answer<nlohmann::json> answer;
    sendCall(callTo("get_user_list", Frame::Variant::HandBuiltTextReply), answer.handler());
    waitFor(answer);
    EXPECT_EQ(answer.code, 1);
    EXPECT_EQ(answer.message, std::nullopt);
    EXPECT_TRUE(answer.result.is_null());
    // The call's own fields are still sent on this variant.
    EXPECT_EQ(requestsTo("get_user_list").at(0).field("phone"), "KOVA");
}

TEST_F(ZAVApiFrameTest, TransportFailuresAnswerCouldNotConnect)
{
    struct Case {
        std::string name;
        std::optional<ScriptedReply> script;
        std::optional<double> timeout;
    };
    const Case cases[] = {
        { "time-out", ScriptedReply::afterDelay(30), 0.2 },
        { "HTTP 500", ScriptedReply::withHttpStatus(500), std::nullopt },
        { "wrong content type", ScriptedReply::withContentType("text/xml"), std::nullopt },
        { "not JSON", ScriptedReply::withBody("<html>", "text/html"), std::nullopt },
        { "dropped connection", ScriptedReply::droppedConnection(), std::nullopt },
        { "not an object", ScriptedReply::withBody("[1]", "application/json"), std::nullopt },
        { "status not a number", ScriptedReply::withBody(R"({"status":"ok"})", "application/json"), std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.scriptNext("varify_phone_valid", *c.script);
        auto call = callTo("varify_phone_valid", Frame::Variant::Manager);
        call.timeoutSeconds = c.timeout;
        Answer<nlohmann::json> answer;
        // Clearing the log lets the three expected lines (request, response and error) be counted
        // for this case alone.
        logLines->clear();
        sendCall(call, answer.handler());
        waitFor(answer);
        EXPECT_EQ(answer.code, -1004);
        EXPECT_EQ(answer.message, "Could not connect to the server.");
        ASSERT_EQ(logLines->size(), 3u);
        // The response and error lines are tagged with the operation name, not the endpoint, and
        // the response line carries the call's URL.
        EXPECT_EQ((*logLines)[1].rfind("ZAVApi (probe)::url:(" + call.url + "), response:(", 0), 0u);
        EXPECT_EQ((*logLines)[2].rfind("ZAVApi (probe)::Error: ", 0), 0u);
    }
}

TEST_F(ZAVApiFrameTest, NothingListeningAndTheLoginTexts)
{
    // With no service listening, both endpoints get -1004, but login answers it with its own text
    // in place of the English one.
    service.stop();
    Answer<nlohmann::json> check;
    Answer<std::shared_ptr<ZAVLoginInfo>> login;
    std::make_shared<ZAVApi>()->varify_phone_valid("13300000001", check.handler());
    std::make_shared<ZAVApi>()->login("13300000001", "Kova2026", false, false, "KOVA", login.handler());
    waitFor(check);
    waitFor(login);
    EXPECT_EQ(check.code, -1004);
    EXPECT_EQ(check.message, "Could not connect to the server.");
    EXPECT_EQ(login.code, -1004);
    EXPECT_EQ(login.message, "无法连接服务器");
    EXPECT_EQ(login.result, nullptr);
}

TEST_F(ZAVApiFrameTest, LogLinesMaskSecretsButRequestsCarryThem)
{
    Answer<std::shared_ptr<ZAVLoginInfo>> answer;
    std::make_shared<ZAVApi>()->login("13300000001", "Kova2026", false, false, "KOVA", answer.handler());
    waitFor(answer);
    ASSERT_EQ(answer.code, 200);
    auto session = answer.result->event_session().value();
    // The request carries the login password field as the service needs it, while the loop below
    // proves neither it nor the session id appears in any log line.
    EXPECT_EQ(requestsTo("login").at(0).field("loginpassword"), "3c732e7fb9f878a4edd536e9cec0efdf");
    ASSERT_FALSE(logLines->empty());
    // The first log line names the request verb and the endpoint URL, which ends in a slash.
    EXPECT_EQ((*logLines)[0], "ZAVApi (login)::request url get " + service.baseUrl() + "login/");
    for (const auto& line : *logLines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(line.find("3c732e7fb9f878a4edd536e9cec0efdf"), std::string::npos);
        EXPECT_EQ(line.find(session), std::string::npos);
    }
    // masked keeps ordinary fields and replaces the values of token, pattern and yan with six
    // asterisks.
    auto masked = ZAVApiLog::masked(HttpFields { { "phone", "1" }, { "token", "t" }, { "pattern", "p" }, { "yan", "1" } });
    EXPECT_EQ(masked, (nlohmann::json { { "phone", "1" }, { "token", "******" }, { "pattern", "******" }, { "yan", "******" } }));
}

TEST_F(ZAVApiFrameTest, RepliesOutsideTheProtocolAreFailuresNeverSuccess)
{
    // A result nested 25,000 arrays deep must fail as a transport error in both variants rather
    // than be read.
    const std::string deep = R"({"status":200,"result":)" + std::string(25000, '[') + std::string(25000, ']') + "}";
    struct Case {
        const char* name;
        ScriptedReply script;
        Frame::Variant variant;
        bool fails;
    };
    // Null JSON is no envelope and fails even as a text reply, while a text reply that is not JSON
    // is taken as an empty envelope. Status "200abc" is refused, yet " 200 " with spaces is read.
    // HTTP 299 passes and 300 already fails.
    const Case cases[] = {
        { "JSON null", ScriptedReply::withBody("null", "application/json"), Frame::Variant::Manager, true },
        { "JSON null as a text reply", ScriptedReply::withBody("null", "text/plain"), Frame::Variant::HandBuiltTextReply, true },
        { "a text reply that is not JSON", ScriptedReply::withBody("<html>", "text/html"), Frame::Variant::HandBuiltTextReply, false },
        { "status 200abc", ScriptedReply::withBody(R"({"status":"200abc"})", "application/json"), Frame::Variant::Manager, true },
        { "status \" 200 \"", ScriptedReply::withBody(R"({"status":" 200 "})", "application/json"), Frame::Variant::Manager, false },
        { "HTTP 299", ScriptedReply::withHttpStatus(299), Frame::Variant::Manager, false },
        { "HTTP 300", ScriptedReply::withHttpStatus(300), Frame::Variant::Manager, true },
        { "nested 25,000 levels", ScriptedReply::withBody(deep, "application/json"), Frame::Variant::Manager, true },
        { "nested 25,000 levels as a text reply", ScriptedReply::withBody(deep, "text/plain"), Frame::Variant::HandBuiltTextReply, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.scriptNext("varify_phone_valid", c.script);
        Answer<nlohmann::json> answer;
        sendCall(callTo("varify_phone_valid", c.variant), answer.handler());
        waitFor(answer);
        // Only the failing cases must answer -1004 with the connection text; the others may answer
        // any other code.
        EXPECT_EQ(answer.code == -1004, c.fails) << answer.code;
        EXPECT_EQ(answer.message == "Could not connect to the server.", c.fails);
    }
}

TEST_F(ZAVApiFrameTest, TextThatIsNotUtf8NeverEndsTheApplication)
{
    // As the test's name states, these bytes are not UTF-8 text.
    const std::string gbkNickname = "\xC4\xE3\xBA\xC3";
    Answer<std::optional<std::string>> answer;
    std::make_shared<ZAVApi>()->modify_user_info(gbkNickname, answer.handler());
    waitFor(answer);
    // The request still ends as a transport failure, but the application keeps running and logs
    // the request.
    EXPECT_EQ(answer.code, -1004);
    ASSERT_FALSE(logLines->empty());
    // The logged dictionary has the invalid bytes substituted, its keys in sorted order, phone and
    // object_id empty, and session_id and token masked.
    EXPECT_EQ((*logLines)[0], "ZAVApi (modify_user_info)::request dic {\"nickname\":\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\",\"object_id\":\"\",\"phone\":\"\","
                              "\"session_id\":\"******\",\"time\":\"1797069600000\",\"token\":\"******\"}");
}

TEST_F(ZAVApiFrameTest, TwoEndedSessionRepliesAtOnceGiveOneAlertAndOneLogOut)
{
    // get_flowbank does run the session-ended check, unlike login, so both replies reach it.
    service.scriptNext("get_flowbank", ScriptedReply::withStatus(206));
    service.scriptNext("get_flowbank", ScriptedReply::withStatus(206));
    Answer<std::shared_ptr<ZAVFlowBank>> first;
    Answer<std::shared_ptr<ZAVFlowBank>> second;
    std::make_shared<ZAVApi>()->get_flowbank(first.handler());
    std::make_shared<ZAVApi>()->get_flowbank(second.handler());
    waitFor(first);
    waitFor(second);
    EXPECT_EQ(first.code, -206);
    EXPECT_EQ(second.code, -206);
    // Both handlers get -206, but the second ended session finds the alert already up, so there is
    // one logout event and one panel.
    EXPECT_EQ(events, (std::vector<std::string> { "logoutFlow 您的账户已被迫下线，请重新登录" }));
    EXPECT_EQ(ModalPanel::panelsOnScreen().size(), 1u);
}

TEST_F(ZAVApiFrameTest, GestureLoginRefusesAReplyNotOfTheJsonTypes)
{
    // The body is a valid success envelope, but gesture_login accepts only the JSON content types,
    // so text/html ends as a transport failure.
    service.scriptNext("gesture_login", ScriptedReply::withBody(R"({"status":200,"result":{"phone":"13300000001"}})", "text/html"));
    Answer<std::shared_ptr<ZAVLoginInfo>> answer;
    std::make_shared<ZAVApi>()->gesture_login("0123", answer.handler());
    waitFor(answer);
    EXPECT_EQ(answer.code, -1004);
    EXPECT_EQ(answer.message, "Could not connect to the server.");
}

}
}
