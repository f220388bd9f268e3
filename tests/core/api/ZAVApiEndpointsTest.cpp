/*
 * Runs each account, flow and red-packet operation of ZAVApi against the test service as the
 * seeded subscriber, from one table of 27 cases. Each case pairs a call with the fields it must
 * send in token order, the fields sent outside the token, its request variant, its code mode and
 * whether a 206 forces a log-out. One test checks every sent name and value, and that the token is
 * the MD5 of the token fields' values joined with the time. Another scripts replies per case to
 * check headers, how a status outside the table becomes a code, how an HTML-typed reply is read,
 * and the forced log-out. The last two cover an expired session and give_flow_list.
 */
#include "core/api/NSString+ThreeDES.h"
#include "core/api/ZAVApiFrame.h"
#include "core/model/AddBookWrap.h"
#include "core/model/ZAVCheckPhoneResult.h"
#include "core/model/ZAVFlowBank.h"
#include "core/model/ZAVFlowRecord.h"
#include "core/model/ZAVFlowType.h"
#include "core/model/ZAVFlows.h"
#include "core/model/ZAVGetRedPaper.h"
#include "core/model/ZAVLastMonth.h"
#include "core/model/ZAVRedPaper.h"
#include "core/model/ZAVRushResult.h"
#include "platform/automation/Screen.h"
#include "core/model/ZAVUser.h"
#include "service/lib/ServiceDigest.h"
#include "tests/core/api/ServiceClientTestFixture.h"

#include <functional>
#include <set>

namespace kovaline {
namespace {

using Variant = ZAVApiFrame::Variant;
using CodeMode = ZAVApiFrame::CodeMode;
using Fields = std::vector<std::pair<std::string, std::string>>;
using Done = std::function<void(int32_t code, const std::optional<std::string>& message)>;
using Call = std::function<void(const std::shared_ptr<ZAVApi>&, Done)>;

// A handler of any result type that reports only the code and the message.
template <class Result>
ZAVApiHandler<Result> relay(Done done)
{
    // Drops the result, so that calls of every result type fit the one Done signature held in the
    // table.
    return [done](int32_t code, const std::optional<std::string>& message, Result) { done(code, message); };
}

// One endpoint: how to call it, the fields it must send in token order ("time" and "token"
// follow), the fields sent outside the token, its request variant, its code mode and whether a
// status 206 logs the user out. `frameChecked` is off for the login endpoints, whose own rules
// are shown with the frame.
struct EndpointCase {
    // The name the service records the request under; used both to find the last request and to
    // script the next reply.
    std::string endpoint;
    Call call;
    // The order matters: these values, joined in this order and followed by the time, make the
    // expected token.
    Fields tokenFields;
    // Checked by name and value like the others, but left out of the token.
    Fields unsignedFields;
    // Multipart cases send no fields and are checked by their path instead; the two hand-built
    // variants are expected to send a Charset header.
    Variant variant = Variant::Manager;
    // Decides the code for a status outside the table: Raw passes 202 through as 202, Normalised
    // gives -202.
    CodeMode mode = CodeMode::Normalised;
    // When false, a 206 reply must not start the log-out flow.
    bool forcedLogout = true;
    // When false, the variant, code-mode and log-out test skips the case.
    bool frameChecked = true;
};

std::shared_ptr<ZAVUser> friendUser()
{
    // The seeded friend's phone, marked as registered, is the one recipient send_redpaper sends
    // to.
    auto user = std::make_shared<ZAVUser>();
    user->setPhonenumber(kFriendPhone);
    user->setIsRegist(true);
    return user;
}

std::shared_ptr<ZAVRedPaper> packetWithId(const std::string& id)
{
    // Only the id is set; get_redpaper_detials must send it as lucky_serial.
    auto packet = std::make_shared<ZAVRedPaper>();
    packet->setLid(id);
    return packet;
}

class ZAVApiEndpointsTest : public ServiceClientTest {
protected:
    void SetUp() override
    {
        ServiceClientTest::SetUp();
        // Every case uses the session and instance of this login, so they are read here, before
        // cases() builds the table.
        user = logIn(kSubscriberPhone);
        session = *user->event_session();
        instance = *user->prd_inst_id();
    }

    std::vector<EndpointCase> cases() const
    {
        // Passwords, codes and patterns are expected as ThreeDES::encrypt of their plain values,
        // e.g. the login password "Kova2026" as that call's output for it.
        auto md5 = [](const std::string& text) { return ThreeDES::encrypt(text); };
        // The lambdas capture by reference, but each is called while cases() runs, so nothing they
        // capture outlives the call.
        auto sessionFields = [&] { return Fields { { "phone", kSubscriberPhone }, { "event_session", session }, { "object_id", instance } }; };
        // The fixed prefix of session, object type, instance and msisdn comes first, so the extra
        // fields follow it in token order.
        auto msisdnFields = [&](Fields more) {
            Fields fields { { "event_session", session }, { "object_type", "1" }, { "object_id", instance }, { "msisdn", kSubscriberPhone } };
            fields.insert(fields.end(), more.begin(), more.end());
            return fields;
        };
        auto withMore = [&](Fields fields, Fields more) {
            fields.insert(fields.end(), more.begin(), more.end());
            return fields;
        };
        return {
            { "get_phone_number", [](auto api, Done done) { api->get_phone_numberWithHanlder(relay<std::shared_ptr<ZAVLoginInfo>>(done)); },
                { { "imsi", ZAVContext::UUID() } }, {}, Variant::Manager, CodeMode::Raw, false, false },
            { "varify_phone_valid", [](auto api, Done done) { api->varify_phone_valid(kSubscriberPhone, relay<nlohmann::json>(done)); },
                { { "phone", kSubscriberPhone } }, {}, Variant::Manager, CodeMode::Normalised, false, false },
            { "regist",
                [](auto api, Done done) {
                    // The true flag must go out as autotrans "0", as it also does for the
                    // autotrans endpoint below.
                    api->regist("18100000009", "123456", "Abc123", "", "新人", true, relay<std::shared_ptr<ZAVLoginInfo>>(done));
                },
                { { "phone", "18100000009" }, { "verificationcode", md5("123456") }, { "loginpassword", md5("Abc123") },
                    { "nickname", "新人" }, { "autotrans", "0" } },
                {}, Variant::Manager, CodeMode::Raw, false, false },
            { "login",
                [](auto api, Done done) {
                    // Both false flags go out as "0", in status and login_type, and the last
                    // argument passes through as session_id.
                    api->login(kSubscriberPhone, "Kova2026", false, false, "KOVA", relay<std::shared_ptr<ZAVLoginInfo>>(done));
                },
                { { "phone", kSubscriberPhone }, { "loginpassword", md5("Kova2026") }, { "status", "0" }, { "login_type", "0" },
                    { "session_id", "KOVA" } },
                {}, Variant::Manager, CodeMode::Raw, false, false },
            { "gesture_login", [](auto api, Done done) { api->gestureLogin("0125", relay<std::shared_ptr<ZAVLoginInfo>>(done)); },
                { { "imissession", "" }, { "imisnumber", ZAVContext::UUID() }, { "logintype", "0" }, { "pattern", md5("0125") } },
                {}, Variant::ManagerJsonTypes, CodeMode::Raw, false, false },

            { "changepassword",
                [](auto api, Done done) { api->changepassword(kSubscriberPhone, "123456", "Abc123", 2, relay<std::nullptr_t>(done)); },
                { { "phone", kSubscriberPhone }, { "verificationcode", md5("123456") }, { "password", md5("Abc123") }, { "status", "1" },
                    { "event_session", session }, { "object_id", instance }, { "loginflag", "2" } },
                {}, Variant::Manager, CodeMode::Raw, true },
            { "getmessagecode",
                [](auto api, Done done) { api->getmessagecode(kSubscriberPhone, 0, std::nullopt, relay<std::optional<std::string>>(done)); },
                { { "phone", kSubscriberPhone }, { "type", "0" }, { "yan", "KOVA" } }, {}, Variant::Manager, CodeMode::Raw, true },
            { "getrandompsw", [](auto api, Done done) { api->getrandompsw(kSubscriberPhone, relay<nlohmann::json>(done)); },
                { { "phone", kSubscriberPhone } }, {}, Variant::Manager, CodeMode::Normalised, false },
            { "varify_phone_query",
                [](auto api, Done done) { api->varify_phone_query(kFriendPhone, relay<std::shared_ptr<ZAVCheckPhoneResult>>(done)); },
                { { "phone", kFriendPhone } }, {}, Variant::Manager, CodeMode::Normalised, false },
            { "modify_user_info",
                [](auto api, Done done) { api->modify_user_info("阿青青", relay<std::optional<std::string>>(done)); },
                { { "phone", kSubscriberPhone }, { "nickname", "阿青青" }, { "session_id", session }, { "object_id", instance } }, {},
                Variant::HandBuilt, CodeMode::Normalised, true },
            { "uploading_head_portrait",
                [](auto api, Done done) { api->uploading_head_portrait("\xFF\xD8jpeg", relay<nlohmann::json>(done)); }, {}, {},
                Variant::Multipart, CodeMode::Normalised, true },
            { "autotrans", [](auto api, Done done) { api->autotrans(true, relay<std::optional<std::string>>(done)); },
                { { "event_session", session }, { "object_id", instance }, { "phone", kSubscriberPhone }, { "autotrans", "0" } }, {},
                Variant::ManagerJsonTypes, CodeMode::Normalised, false },
            { "gesture_password",
                [](auto api, Done done) { api->gesture_password(std::nullopt, "0125", 4, relay<std::optional<std::string>>(done)); },
                { { "event_session", session }, { "imsi", ZAVContext::UUID() }, { "msisdn", kSubscriberPhone }, { "gesture", md5("") },
                    { "new_gesture", md5("0125") }, { "type", "4" } },
                {}, Variant::ManagerJsonTypes, CodeMode::Normalised, true },

            { "get_flowbank", [](auto api, Done done) { api->get_flowbank(relay<std::shared_ptr<ZAVFlowBank>>(done)); },
                sessionFields(), {}, Variant::Manager, CodeMode::Raw, true },
            { "get_flowaccount", [](auto api, Done done) { api->get_flowaccount(relay<std::shared_ptr<ZAVFlows>>(done)); },
                withMore(sessionFields(), { { "is_prepay", "1" } }), {}, Variant::Manager, CodeMode::Normalised, true },
            { "flowtobank",
                [](auto api, Done done) { api->flowtobank(relay<std::optional<std::vector<std::shared_ptr<ZAVLastMonth>>>>(done)); },
                sessionFields(), {}, Variant::Manager, CodeMode::Raw, true },
            { "flow_extraction",
                [](auto api, Done done) { api->flow_extraction(5, ZAVFlowType::gnll(), kSubscriberTradePassword, relay<std::nullptr_t>(done)); },
                { { "phone", kSubscriberPhone }, { "balance", "5120" }, { "type", "gnll" }, { "event_session", session },
                    { "object_id", instance }, { "trade_pwd", md5(kSubscriberTradePassword) }, { "is_prepay", "1" } },
                {}, Variant::Manager, CodeMode::Normalised, true },
            { "flow_give",
                [](auto api, Done done) {
                    // The amount is sent multiplied by kMB: 10 gives flow_number "10240", just as
                    // 5 gives a balance of "5120" for flow_extraction above.
                    api->flow_give(kFriendPhone, kSubscriberTradePassword, 10, "gnll", std::nullopt, false, relay<std::nullptr_t>(done));
                },
                { { "contributor_phone", kSubscriberPhone }, { "recipient_phone", kFriendPhone }, { "trans_token", md5(kSubscriberTradePassword) },
                    { "flow_number", "10240" }, { "flow_type", "gnll" }, { "message", "" }, { "event_session", session },
                    { "object_id", instance }, { "flag", "0" }, { "endtime", "20261212" } },
                {}, Variant::ManagerJsonTypes, CodeMode::Normalised, true },
            { "get_flow_records",
                [](auto api, Done done) {
                    // The false flag is sent as the text "false" in isRecieve, after the msisdn
                    // prefix.
                    api->get_flow_records(3, 10, false, relay<std::optional<std::vector<std::shared_ptr<ZAVFlowRecord>>>>(done));
                },
                msisdnFields({ { "page_number", "3" }, { "page_count", "10" }, { "isRecieve", "false" } }), {}, Variant::Manager,
                CodeMode::Raw, true },

            { "make_redpaper",
                [](auto api, Done done) {
                    api->make_redpaper(kSubscriberTradePassword, "3", "1.9", "gnll", std::nullopt, 1, relay<std::optional<std::string>>(done));
                },
                withMore(sessionFields(),
                    { { "trans_token", md5(kSubscriberTradePassword) }, { "lucky_number", "3" }, { "lucky_balance", "1024" },
                        { "flow_type", "gnll" }, { "message", "" }, { "lucky_type", "1" } }),
                {}, Variant::Manager, CodeMode::Normalised, true },
            { "get_red_packet", [](auto api, Done done) { api->get_red_packet(relay<std::shared_ptr<ZAVGetRedPaper>>(done)); },
                sessionFields(), {}, Variant::ManagerJsonTypes, CodeMode::Normalised, false },
            { "get_redpaper_detials",
                [](auto api, Done done) {
                    // Only the packet's id is read, and it goes out as lucky_serial.
                    api->get_redpaper_detials(packetWithId("100001"), relay<std::shared_ptr<ZAVRedPaper>>(done));
                },
                msisdnFields({ { "lucky_serial", "100001" } }), {}, Variant::Manager, CodeMode::Normalised, true },
            { "get_user_list",
                [](auto api, Done done) {
                    // An empty recipient list is still sent, as "[]", outside the token.
                    api->get_user_list({}, relay<std::optional<std::vector<std::shared_ptr<ZAVUser>>>>(done));
                },
                sessionFields(), { { "list", "[]" } }, Variant::HandBuiltTextReply, CodeMode::Normalised, true },
            { "get_redpaper_records",
                [](auto api, Done done) {
                    // The true flag goes out as oper_type "0".
                    api->get_redpaper_records(true, 2, 10, relay<std::optional<std::vector<std::shared_ptr<ZAVRedPaper>>>>(done));
                },
                msisdnFields({ { "oper_type", "0" }, { "page_number", "2" }, { "page_count", "10" } }), {}, Variant::Manager,
                CodeMode::Normalised, true },
            { "send_redpaper",
                [](auto api, Done done) { api->send_redpaper("100001", { friendUser() }, relay<std::nullptr_t>(done)); },
                withMore(sessionFields(), { { "lucky_serial", "100001" } }), { { "list", R"(["18900000002&1"])" } },
                Variant::HandBuiltTextReply, CodeMode::Raw, true },
            { "rush_red_paper",
                [](auto api, Done done) {
                    // lucky_pwd must be "1" and must come before lucky_serial in token order,
                    // though the call passes the serial first.
                    api->rush_red_paper("100001", false, ZAVApi::kGrabPassword, relay<std::shared_ptr<ZAVRushResult>>(done));
                },
                msisdnFields({ { "lucky_pwd", "1" }, { "lucky_serial", "100001" } }), {}, Variant::Manager, CodeMode::Normalised,
                true },
            { "acknowledge", [](auto api, Done done) { api->acknowledge("100001", "谢谢老板", relay<nlohmann::json>(done)); },
                { { "phone", kSubscriberPhone }, { "event_session", session }, { "lucky_serial", "100001" }, { "object_id", instance },
                    { "content", "谢谢老板" } },
                {}, Variant::Manager, CodeMode::Normalised, true },
        };
    }

    // Calls the endpoint and waits for its answer.
    std::pair<int32_t, std::optional<std::string>> run(const EndpointCase& endpoint)
    {
        // Shared with the handler, so that an answer given up on never lands in the next call's.
        auto answer = std::make_shared<std::optional<std::pair<int32_t, std::optional<std::string>>>>();
        endpoint.call(std::make_shared<ZAVApi>(), [answer](int32_t code, const std::optional<std::string>& message) {
            // A second answer to one call fails the test.
            EXPECT_FALSE(*answer) << "answered twice";
            answer->emplace(code, message);
        });
        // EXPECT rather than ASSERT, so a timeout records a failure and the call still returns.
        EXPECT_TRUE(runUntil([&] { return answer->has_value(); }, "the endpoint's answer"));
        // On a timeout the result is code 0 with no message.
        return answer->value_or(std::pair { 0, std::nullopt });
    }

    std::shared_ptr<ZAVLoginInfo> user;
    std::string session;
    std::string instance;
};

TEST_F(ZAVApiEndpointsTest, EveryEndpointSendsItsFieldsInTokenOrderAndTheServiceAcceptsTheToken)
{
    auto table = cases();
    // Pins the table at 27 endpoints, so adding or removing one must change this count.
    ASSERT_EQ(table.size(), 27u);
    for (const auto& endpoint : table) {
        SCOPED_TRACE(endpoint.endpoint);
        auto [code, message] = run(endpoint);
        EXPECT_NE(code, -220) << message.value_or("");
        auto request = lastRequest(endpoint.endpoint);
        ASSERT_TRUE(request);
        // The upload sends no form fields; phone, session and instance travel as path segments, in
        // that order.
        if (endpoint.variant == Variant::Multipart) {
            EXPECT_TRUE(request->fields.empty());
            EXPECT_EQ(request->pathSegments, (std::vector<std::string> { kSubscriberPhone, session, instance }));
            continue;
        }
        // "time" and "token" are expected on every form request; the sets catch missing or extra
        // names, while the order is checked through the token.
        std::set<std::string> expectedNames { "time", "token" };
        std::string joined;
        for (const auto& [name, value] : endpoint.tokenFields) {
            expectedNames.insert(name);
            EXPECT_EQ(request->field(name), value) << name;
            joined += value;
        }
        for (const auto& [name, value] : endpoint.unsignedFields) {
            expectedNames.insert(name);
            EXPECT_EQ(request->field(name), value) << name;
        }
        std::set<std::string> sentNames;
        for (const auto& [name, value] : request->fields)
            sentNames.insert(name);
        EXPECT_EQ(sentNames, expectedNames);
        // The time field must be 13 characters long.
        EXPECT_EQ(request->field("time").size(), 13u);
        // For varify_phone_valid, for example, the token must be the MD5 of the phone number
        // followed by the time.
        EXPECT_EQ(request->field("token"), ServiceDigest::md5(joined + request->field("time")));
    }
}

TEST_F(ZAVApiEndpointsTest, EachEndpointHasItsVariantCodeModeAndForcedLogOut)
{
    for (const auto& endpoint : cases()) {
        if (!endpoint.frameChecked)
            continue;
        SCOPED_TRACE(endpoint.endpoint);
        // Only the two hand-built variants are expected to send a Charset header.
        bool handBuilt = endpoint.variant == Variant::HandBuilt || endpoint.variant == Variant::HandBuiltTextReply;
        run(endpoint);
        auto request = lastRequest(endpoint.endpoint);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->headers.count("Charset"), handBuilt ? 1u : 0u);
        // The Content-Type header must be present, and it is multipart only for the upload.
        EXPECT_EQ(request->headers.find("Content-Type")->second.starts_with("multipart/form-data"),
            endpoint.variant == Variant::Multipart);

        // A status outside the table, in the JSON reply type and in the HTML one.
        auto statusOutsideTable = endpoint.mode == CodeMode::Raw ? 202 : -202;
        service.scriptNext(endpoint.endpoint, ScriptedReply::withStatus(202, "稍后再试"));
        EXPECT_EQ(run(endpoint), std::pair(statusOutsideTable, std::optional<std::string>("稍后再试")));
        // With an HTML content type, only Manager and HandBuiltTextReply still read the body and
        // give the same code; the other variants answer -1004.
        bool takesHtml = endpoint.variant == Variant::Manager || endpoint.variant == Variant::HandBuiltTextReply;
        service.scriptNext(endpoint.endpoint, ScriptedReply::withBody(R"({"status":202,"message":"稍后再试"})", "text/html"));
        EXPECT_EQ(run(endpoint).first, takesHtml ? statusOutsideTable : -1004);

        // An ended session: the table's text, and the log-out only where the check is on; the
        // alert of the last one is closed first, as a user would.
        Screen().tapAlertButton(0);
        // Cleared so that logouts() counts only this case's log-out.
        events.clear();
        service.scriptNext(endpoint.endpoint, ScriptedReply::withStatus(206));
        // A 206 becomes -206 with the table's fixed text in both code modes.
        EXPECT_EQ(run(endpoint), std::pair(-206, std::optional<std::string>("会话状态错误")));
        EXPECT_EQ(logouts(), endpoint.forcedLogout ? 1 : 0);
    }
}

TEST_F(ZAVApiEndpointsTest, AnExpiredSessionIsAnsweredWith206)
{
    // The session is closed on the service, so the real reply is a 206 without any scripting.
    service.withState([&](ServiceState& state) {
        state.closeSession(session);
        return 0;
    });
    auto bank = await<std::shared_ptr<ZAVFlowBank>>([this](auto api, auto handler) {
        // Records whether an alert is on screen when the handler runs.
        api->get_flowbank([this, handler](int32_t code, const auto& message, auto result) {
            events.push_back("handler alert:" + shownAlertMessage());
            handler(code, message, std::move(result));
        });
    });
    EXPECT_EQ(bank.code, -206);
    EXPECT_EQ(bank.result, nullptr);
    // The handler runs before any alert is shown; the log-out flow follows, with the forced
    // log-out alert on screen.
    EXPECT_EQ(events, (std::vector<std::string> { "handler alert:none", "logoutFlow 您的账户已被迫下线，请重新登录" }));
}

TEST_F(ZAVApiEndpointsTest, GiveFlowListSendsNothingAndNeverAnswers)
{
    bool answered = false;
    // give_flow_list is expected to send no request and never call its handler, even after running
    // for 20.
    std::make_shared<ZAVApi>()->give_flow_list(1, 10, [&](int32_t, const auto&, auto) { answered = true; });
    runFor(20);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(service.requests().empty());
}

}
}
