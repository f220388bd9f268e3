/*
 * Checks the login-side endpoints against a stateful scripted service: registration, password and
 * gesture login, the device-user lookup and the phone check. lastFields reads an endpoint's last
 * request, checks its time, and checks its token against the digest of the named values joined in
 * order. It then returns the remaining fields for comparison. Service state is arranged beforehand
 * through withState, and the shared ZAVContext carries the gesture flag and device user between
 * calls.
 */
#include "core/model/ZAVLoginInfo.h"
#include "core/session/ZAVContext.h"
#include "service/lib/ServiceDigest.h"
#include "tests/core/api/ApiServiceTestFixture.h"

namespace kovaline {
namespace {

class ZAVApiLoginEndpointsTest : public ApiServiceTest {
protected:
    // The fields the endpoint's last request carried, "time" and "token" checked and left out.
    std::map<std::string, std::string> lastFields(const std::string& endpoint, const std::vector<std::string>& tokenOrder)
    {
        // Fails the test instead of indexing an empty list when the endpoint was never asked.
        auto requests = requestsTo(endpoint);
        EXPECT_FALSE(requests.empty());
        if (requests.empty())
            return {};
        auto fields = requests.back().fields;
        // For the phone check's order, phone then time, the token must be the digest of "KOVA"
        // followed by the thirteen-digit time.
        std::string joined;
        for (const auto& name : tokenOrder)
            joined += fields[name];
        // Every request is made at the start time, so the time field is fixed.
        EXPECT_EQ(fields["time"], "1797069600000");
        EXPECT_EQ(fields["token"], ServiceDigest::md5(joined));
        // time and token are dropped after their check, so callers compare only the endpoint's own
        // fields.
        fields.erase("time");
        fields.erase("token");
        return fields;
    }

    std::shared_ptr<ZAVLoginInfo> login(const std::string& phone, const std::optional<std::string>& password)
    {
        Answer<std::shared_ptr<ZAVLoginInfo>> answer;
        // The third and fourth arguments are left false; the other tests show the third sends
        // status 1 and the fourth login_type 1.
        std::make_shared<ZAVApi>()->login(phone, password, false, false, "KOVA", answer.handler());
        waitFor(answer);
        EXPECT_EQ(answer.code, 200);
        return answer.result;
    }

    // Binds this device to a seeded subscriber with a gesture pattern.
    void bindDevice(const std::string& pattern)
    {
        service.withState([&](ServiceState& state) {
            // The service keeps only the pattern's digest, and gesture_login is shown below
            // sending the digest of the same pattern.
            state.subscriber("13300000001")->gestureDigest = ServiceDigest::md5(pattern);
            state.bindDevice(ZAVContext::UUID(), "13300000001");
            return 0;
        });
    }
};

TEST_F(ZAVApiLoginEndpointsTest, RegistrationSendsItsFieldsAndRegistersEndToEnd)
{
    // Reads the code the service issued for this number straight from its state, so the test can
    // register with it.
    auto code = service.withState([](ServiceState& state) { return state.sendSmsCode("18100000003"); });
    // With the gesture flag on, registration does not follow up with a device-user request, as the
    // empty get_phone_number list below shows.
    ZAVContext::sharedContext()->setHasGesture(true);
    Answer<std::shared_ptr<ZAVLoginInfo>> answer;
    std::make_shared<ZAVApi>()->regist("18100000003", code, "Abc123", "135790", std::string(""), true, answer.handler());
    waitFor(answer);
    EXPECT_EQ(answer.code, 200);
    EXPECT_EQ(answer.message, "注册成功");
    ASSERT_NE(answer.result, nullptr);
    EXPECT_EQ(answer.result->phone(), "18100000003");
    EXPECT_TRUE(answer.result->autotrans());
    EXPECT_EQ(answer.result->head_image(), service.baseUrl() + "images/head/18100000003.jpg");
    // The verification code and the password travel as digests, and the empty nickname argument is
    // sent as KOVA.
    EXPECT_EQ(lastFields("regist", { "phone", "verificationcode", "loginpassword", "nickname", "autotrans", "time" }),
        (std::map<std::string, std::string> { { "phone", "18100000003" }, { "verificationcode", ServiceDigest::md5(code) },
            { "loginpassword", ServiceDigest::md5("Abc123") }, { "nickname", "KOVA" }, { "autotrans", "0" } }));
    EXPECT_TRUE(requestsTo("get_phone_number").empty());
    // The new account logs in with its plain password, so registration stored it end to end.
    EXPECT_EQ(login("18100000003", "Abc123")->phone(), "18100000003");

    Answer<std::shared_ptr<ZAVLoginInfo>> again;
    // A nickname of one space is not replaced and reaches the service as given, while the number
    // is refused as already registered with -207.
    std::make_shared<ZAVApi>()->regist("18100000003", code, "Abc123", "", std::string(" "), false, again.handler());
    waitFor(again);
    EXPECT_EQ(again.code, -207);
    EXPECT_EQ(again.message, "用户已经被注册过");
    EXPECT_EQ(lastFields("regist", { "phone", "verificationcode", "loginpassword", "nickname", "autotrans", "time" })["nickname"], " ");
}

TEST_F(ZAVApiLoginEndpointsTest, LoginSendsItsFieldsAndReadsTheRecord)
{
    auto user = login("13300000001", "Kova2026");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->phone(), "13300000001");
    EXPECT_EQ(user->nickName(), "阿青");
    EXPECT_TRUE(user->isTranspwd());
    EXPECT_TRUE(user->autotrans());
    EXPECT_EQ(user->event_session()->size(), 32u);
    // A plain login sends status 0 and login_type 0 and passes the given session id through.
    EXPECT_EQ(lastFields("login", { "phone", "loginpassword", "status", "login_type", "session_id", "time" }),
        (std::map<std::string, std::string> { { "phone", "13300000001" }, { "loginpassword", ServiceDigest::md5("Kova2026") },
            { "status", "0" }, { "login_type", "0" }, { "session_id", "KOVA" } }));

    Answer<std::shared_ptr<ZAVLoginInfo>> noPassword;
    // With no password and the third flag on, the password field is empty and status becomes 1;
    // the service refuses with -204 and no record.
    std::make_shared<ZAVApi>()->login("13300000001", std::nullopt, true, false, "KOVA", noPassword.handler());
    waitFor(noPassword);
    EXPECT_EQ(noPassword.code, -204);
    EXPECT_EQ(noPassword.result, nullptr);
    auto fields = lastFields("login", { "phone", "loginpassword", "status", "login_type", "session_id", "time" });
    EXPECT_EQ(fields["loginpassword"], "");
    EXPECT_EQ(fields["status"], "1");
}

TEST_F(ZAVApiLoginEndpointsTest, AccountSwitchRefusalKeepsStatus201AndItsMessage)
{
    struct Case {
        bool isLogout;
        int32_t code;
        std::optional<std::string> message;
        bool hasRecord;
    };
    // With the logout flag, the refusal keeps status 201 positive with the service's own message
    // and still hands over a record. Without it, the status is negated and the table text replaces
    // the message.
    const Case cases[] = { { true, 201, "密码错误", true }, { false, -201, "失败", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isLogout);
        service.scriptNext("login", ScriptedReply::withStatus(201, "密码错误"));
        Answer<std::shared_ptr<ZAVLoginInfo>> answer;
        std::make_shared<ZAVApi>()->login("18900000002", "bad", false, c.isLogout, "SESSION", answer.handler());
        waitFor(answer);
        EXPECT_EQ(answer.code, c.code);
        EXPECT_EQ(answer.message, c.message);
        EXPECT_EQ(answer.result != nullptr, c.hasRecord);
        EXPECT_EQ(lastFields("login", { "phone", "loginpassword", "status", "login_type", "session_id", "time" })["login_type"],
            c.isLogout ? "1" : "0");
    }
    // Neither a refused switch nor a refused login asks for the device user.
    EXPECT_TRUE(requestsTo("get_phone_number").empty());
}

TEST_F(ZAVApiLoginEndpointsTest, LoginWaitsForTheDeviceUserRefreshWhenTheGestureFlagIsOff)
{
    // The device-user request that follows a login fails with HTTP 500. Login still answers 200
    // with its message, and only after that second request was sent.
    service.scriptNext("get_phone_number", ScriptedReply::withHttpStatus(500));
    Answer<std::shared_ptr<ZAVLoginInfo>> answer;
    std::make_shared<ZAVApi>()->login("13300000001", "Kova2026", false, false, "KOVA", answer.handler());
    waitFor(answer);
    EXPECT_EQ(answer.code, 200);
    EXPECT_EQ(answer.message, "登录成功");
    // Exactly two requests: the login, then the device-user lookup, which carries this device's
    // UUID as imsi.
    ASSERT_EQ(service.requests().size(), 2u);
    EXPECT_EQ(service.requests()[1].endpoint, "get_phone_number");
    EXPECT_EQ(lastFields("get_phone_number", { "imsi", "time" }),
        (std::map<std::string, std::string> { { "imsi", ZAVContext::UUID() } }));
}

TEST_F(ZAVApiLoginEndpointsTest, DeviceUserWithoutHandlerSetsTheContextOnlyOutsideTheTable)
{
    bindDevice("0123");
    auto context = ZAVContext::sharedContext();
    // Without a handler, the lookup's only effect is on the shared context, so the test polls the
    // context instead of awaiting an answer.
    std::make_shared<ZAVApi>()->get_phone_numberWithHanlder();
    ASSERT_TRUE(runUntil([&] { return context->imsiUser() != nullptr; }, "the login by the SIM's number"));
    EXPECT_TRUE(context->hasGesture());
    EXPECT_EQ(context->imsiUser()->phone(), "13300000001");
    // The record read from the service has no rule name.
    EXPECT_EQ(context->imsiUser()->ruleName(), std::nullopt);

    // Resetting the context lets the test show that the next two lookups leave it untouched.
    context->setImsiUser(nullptr);
    context->setHasGesture(false);
    logLines->clear();
    // 209 is a listed status and a dropped connection is a transport failure; neither sets the
    // device user or the gesture flag.
    service.scriptNext("get_phone_number", ScriptedReply::withStatus(209, "x"));
    service.scriptNext("get_phone_number", ScriptedReply::droppedConnection());
    std::make_shared<ZAVApi>()->get_phone_numberWithHanlder();
    std::make_shared<ZAVApi>()->get_phone_numberWithHanlder();
    auto logged = [&](const std::string& text) {
        return std::any_of(logLines->begin(), logLines->end(), [&](const auto& line) { return line.find(text) != std::string::npos; });
    };
    // With no handler to await, the reply's and the error's log lines tell when both lookups
    // finished.
    ASSERT_TRUE(runUntil([&] { return logged("returnContent") && logged("Error: "); }, "the reply's log lines"));
    EXPECT_EQ(context->imsiUser(), nullptr);
    EXPECT_FALSE(context->hasGesture());
}

TEST_F(ZAVApiLoginEndpointsTest, GestureLoginAsksForTheDeviceUserFirstAndAddressesWithoutSlash)
{
    bindDevice("0123");
    Answer<std::shared_ptr<ZAVLoginInfo>> answer;
    std::make_shared<ZAVApi>()->gesture_login("0123", answer.handler());
    waitFor(answer);
    EXPECT_EQ(answer.code, 200);
    EXPECT_EQ(answer.result->phone(), "13300000001");
    // The device user is fetched first. Then gesture_login is asked with no path segment after its
    // name, unlike the trailing slash other endpoints log.
    auto requests = service.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].endpoint, "get_phone_number");
    EXPECT_EQ(requests[1].endpoint, "gesture_login");
    EXPECT_EQ(requests[1].pathSegments, std::vector<std::string> {});
    auto device = service.withState([](ServiceState& state) { return *state.device(ZAVContext::UUID()); });
    // The session and number come from the service's record for this device, and the pattern
    // travels as its digest.
    EXPECT_EQ(lastFields("gesture_login", { "imissession", "imisnumber", "logintype", "pattern", "time" }),
        (std::map<std::string, std::string> { { "imissession", device.session }, { "imisnumber", ZAVContext::UUID() },
            { "logintype", "0" }, { "pattern", ServiceDigest::md5("0123") } }));
}

TEST_F(ZAVApiLoginEndpointsTest, EveryGestureRefusalIsAWrongPassword)
{
    bindDevice("0123");
    // Logs in by the device's number first, so the context holds a device user for every case
    // below.
    std::make_shared<ZAVApi>()->get_phone_numberWithHanlder();
    ASSERT_TRUE(runUntil([] { return ZAVContext::sharedContext()->imsiUser() != nullptr; }, "the login by the SIM's number"));
    struct Case {
        std::string name;
        std::optional<ScriptedReply> script;
        std::optional<std::string> pattern;
    };
    // Each refusal is answered as a wrong password with a record, including a success-looking
    // status 0 and an ended session 206.
    const Case cases[] = {
        { "wrong pattern", std::nullopt, "0124" },
        { "no pattern", std::nullopt, std::nullopt },
        { "status 0", ScriptedReply::withStatus(0, "ok"), "0123" },
        { "status 206", ScriptedReply::withStatus(206, "x"), "0123" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.script)
            service.scriptNext("gesture_login", *c.script);
        Answer<std::shared_ptr<ZAVLoginInfo>> answer;
        std::make_shared<ZAVApi>()->gesture_login(c.pattern, answer.handler());
        waitFor(answer);
        EXPECT_EQ(answer.code, -201);
        EXPECT_EQ(answer.message, "密码错误");
        EXPECT_NE(answer.result, nullptr);
    }
    // The second case gave no pattern, and its request carries the digest of an empty string.
    EXPECT_EQ(requestsTo("gesture_login").at(1).field("pattern"), ServiceDigest::md5(""));
    // Status 206 from gesture_login triggers no logout.
    EXPECT_TRUE(events.empty());
}

TEST_F(ZAVApiLoginEndpointsTest, PhoneCheckHandsOverTheResultAsItStands)
{
    Answer<nlohmann::json> init;
    std::make_shared<ZAVApi>()->varify_phone_valid("KOVA", init.handler());
    waitFor(init);
    // Status 0 normalises to 1. The message is the pattern text the service sends, and the result
    // is handed over unchanged as the number 60000.
    EXPECT_EQ(init.code, 1);
    EXPECT_EQ(init.message, "^1(33|53|77|80|81|89)\\d{8}$");
    EXPECT_EQ(init.result, 60000);
    EXPECT_EQ(lastFields("varify_phone_valid", { "phone", "time" }),
        (std::map<std::string, std::string> { { "phone", "KOVA" } }));
}

}
}
