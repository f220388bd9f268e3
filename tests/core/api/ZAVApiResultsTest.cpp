/*
 * Drives the result-reading endpoints against the stateful service and checks the records built
 * from replies and the refusals with their codes and table texts. Each test starts logged in as
 * the subscriber through SetUp. give and makePacket wrap the spending calls most tests need, and
 * await runs one endpoint call and returns its code, message and result. Several tests change
 * service state through withState or logIn between calls, so the order of steps inside a test
 * matters.
 */
#include "core/model/AddBookWrap.h"
#include "core/model/ZAVCheckPhoneResult.h"
#include "core/model/ZAVFlowBank.h"
#include "core/model/ZAVFlowBankDetail.h"
#include "core/model/ZAVFlowRecord.h"
#include "core/model/ZAVFlowType.h"
#include "core/model/ZAVLastMonth.h"
#include "core/model/ZAVRedPaper.h"
#include "core/model/ZAVRushResult.h"
#include "core/model/ZAVUser.h"
#include "service/lib/ServiceDigest.h"
#include "tests/core/api/ServiceClientTestFixture.h"

#include <string>

namespace kovaline {
namespace {

// The results the client builds from the stand-in's answers, and the refusals where the
// service would refuse.
class ZAVApiResultsTest : public ServiceClientTest {
protected:
    void SetUp() override
    {
        ServiceClientTest::SetUp();
        // Holds the subscriber's record so a later test can check its session id against the log
        // lines.
        user = logIn(kSubscriberPhone);
    }

    int32_t give(const std::string& phone, const std::string& password, int64_t megabytes)
    {
        return await<std::nullptr_t>([&](auto api, auto handler) {
            // Only the code is kept, so callers check refusals by number.
            api->flow_give(phone, password, megabytes, "gnll", std::nullopt, false, handler);
        }).code;
    }

    std::string makePacket(const std::string& shares, const std::string& megabytes)
    {
        auto made = await<std::optional<std::string>>([&](auto api, auto handler) {
            api->make_redpaper(kSubscriberTradePassword, shares, megabytes, "gnll", std::nullopt, 0, handler);
        });
        // Code 1 is success for this endpoint; on failure the message is printed and an empty id
        // is returned.
        EXPECT_EQ(made.code, 1) << made.message.value_or("");
        return made.result.value_or("");
    }

    std::shared_ptr<ZAVLoginInfo> user;
};

TEST_F(ZAVApiResultsTest, SpendingIsRefusedWhereTheServiceWould)
{
    struct Case {
        const char* name;
        std::string phone;
        std::string password;
        int64_t megabytes;
        int32_t code;
        const char* message;
    };
    // Each of the five refusals is answered with its table code and text. 301 MB is just over the
    // 300 MB bank, and a gift of 0 MB is refused as empty.
    const Case cases[] = {
        { "wrong trade password", kFriendPhone, "000000", 1, -204, "密码错误" },
        { "unknown user", "18100000077", kSubscriberTradePassword, 1, -209, "用户未注册" },
        { "to oneself", kSubscriberPhone, kSubscriberTradePassword, 1, -218, "不能送红包或流量给自己" },
        { "more than the bank", kFriendPhone, kSubscriberTradePassword, 301, -214, "帐本余额不足" },
        { "nothing", kFriendPhone, kSubscriberTradePassword, 0, -226, "转赠金额为0" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto answer = await<std::nullptr_t>([&](auto api, auto handler) {
            api->flow_give(test.phone, test.password, test.megabytes, "gnll", std::nullopt, false, handler);
        });
        EXPECT_EQ(answer.code, test.code);
        EXPECT_EQ(answer.message, test.message);
    }
    // The bank still holds all 300 MB, so no refusal spent anything.
    auto bank = await<std::shared_ptr<ZAVFlowBank>>([](auto api, auto handler) { api->get_flowbank(handler); });
    EXPECT_EQ(bank.result->totalGnll(), 300 * kMB);
}

TEST_F(ZAVApiResultsTest, BankUsableDataAndLeftOversReadBackFromTheService)
{
    // Moving the left-over data into the bank yields one record of 50 * 1024 of the gnll type.
    auto moved = await<RecordList<ZAVLastMonth>>([](auto api, auto handler) { api->flowtobank(handler); });
    EXPECT_EQ(moved.code, 200);
    ASSERT_EQ(moved.result->size(), 1u);
    EXPECT_EQ((*moved.result)[0]->flow_number(), 50 * 1024);
    EXPECT_EQ((*moved.result)[0]->type(), ZAVFlowType::gnll());

    auto drawAll = await<std::nullptr_t>([](auto api, auto handler) {
        // A draw of amount 0 of the bdll type answers 1. Afterwards the bank holds the 300 MB plus
        // the 50 moved in, and no bdll.
        api->flow_extraction(0, ZAVFlowType::bdll(), kSubscriberTradePassword, handler);
    });
    EXPECT_EQ(drawAll.code, 1);
    auto bank = await<std::shared_ptr<ZAVFlowBank>>([](auto api, auto handler) { api->get_flowbank(handler); });
    EXPECT_EQ(bank.result->totalGnll(), 350 * kMB);
    EXPECT_EQ(bank.result->totalBdll(), 0);
    EXPECT_EQ(bank.result->presentGnll(), 350 * kMB);

    auto received = await<RecordList<ZAVFlowRecord>>([](auto api, auto handler) { api->get_flow_records(1, 10, true, handler); });
    ASSERT_EQ(received.result->size(), 1u);
    EXPECT_EQ((*received.result)[0]->poolResourceDesc(), "收到结转流量50MB");
    // A page past the last answers 200 with an empty list, not a missing one.
    auto pastTheEnd = await<RecordList<ZAVFlowRecord>>([](auto api, auto handler) { api->get_flow_records(2, 10, true, handler); });
    EXPECT_EQ(pastTheEnd.code, 200);
    ASSERT_TRUE(pastTheEnd.result);
    EXPECT_TRUE(pastTheEnd.result->empty());
}

TEST_F(ZAVApiResultsTest, PasswordsCodesAndProfileChangeTheServiceState)
{
    // An unknown number is reported effective but not a flux user.
    auto phoneCheck = await<std::shared_ptr<ZAVCheckPhoneResult>>([](auto api, auto handler) {
        api->varify_phone_query("18100000077", handler);
    });
    EXPECT_EQ(phoneCheck.code, 1);
    EXPECT_TRUE(phoneCheck.result->isEffective());
    EXPECT_FALSE(phoneCheck.result->isFluxUser());

    auto sent = await<std::optional<std::string>>([](auto api, auto handler) { api->getmessagecode(kSubscriberPhone, 0, std::nullopt, handler); });
    EXPECT_EQ(sent.code, 200);
    auto code = *service.withState([](ServiceState& state) { return state.smsCode(kSubscriberPhone); });
    // A wrong code is refused with -205.
    auto wrongCode = await<std::optional<std::string>>([](auto api, auto handler) { api->getmessagecode(kSubscriberPhone, 1, "000000x", handler); });
    EXPECT_EQ(wrongCode.code, -205);
    // Setting the trade password to the login password is refused with -230. A different one
    // succeeds, and from then on only the new password lets a gift through.
    auto sameAsLogin = await<std::nullptr_t>([&](auto api, auto handler) { api->changepassword(kSubscriberPhone, code, "Kova2026", 2, handler); });
    EXPECT_EQ(sameAsLogin.code, -230);
    auto changed = await<std::nullptr_t>([&](auto api, auto handler) { api->changepassword(kSubscriberPhone, code, "975310", 2, handler); });
    EXPECT_EQ(changed.code, 200);
    EXPECT_EQ(give(kFriendPhone, kSubscriberTradePassword, 1), -204);
    EXPECT_EQ(give(kFriendPhone, "975310", 1), 1);

    // The upload answers 1 and the URL of the stored image under the subscriber's folder.
    auto avatar = await<nlohmann::json>([](auto api, auto handler) { api->uploading_head_portrait("\xFF\xD8jpeg", handler); });
    EXPECT_EQ(avatar.code, 1);
    ASSERT_TRUE(avatar.result.is_string());
    EXPECT_TRUE(avatar.result.get<std::string>().starts_with(service.baseUrl() + "images/head/" + kSubscriberPhone + "/"));
    // Even a second upload answered with 206 logs nothing that contains the session id.
    service.scriptNext("uploading_head_portrait", ScriptedReply::withStatus(206));
    await<nlohmann::json>([](auto api, auto handler) { api->uploading_head_portrait("\xFF\xD8jpeg", handler); });
    EXPECT_FALSE(logLines->empty());
    for (const auto& line : *logLines)
        EXPECT_EQ(line.find(*user->event_session()), std::string::npos) << line;
    auto file = lastRequest("uploading_head_portrait")->files.at(0);
    EXPECT_EQ(file.contentType, "image/jpg");
    // The file's part name equals its file name.
    EXPECT_EQ(file.name, file.fileName);
    EXPECT_TRUE(file.fileName.starts_with("20261212")) << file.fileName;

    auto renamed = await<std::optional<std::string>>([](auto api, auto handler) { api->modify_user_info("阿青青", handler); });
    EXPECT_EQ(renamed.result, "阿青青");
    // A random password is issued and read from the service's state. Logging in with it, third
    // flag on, shows the new nickname was stored.
    auto random = await<nlohmann::json>([](auto api, auto handler) { api->getrandompsw(kSubscriberPhone, handler); });
    EXPECT_EQ(random.code, 1);
    auto password = *service.withState([](ServiceState& state) { return state.randomPassword(kSubscriberPhone); });
    auto login = await<std::shared_ptr<ZAVLoginInfo>>([&](auto api, auto handler) {
        api->login(kSubscriberPhone, password, true, false, "KOVA", handler);
    });
    EXPECT_EQ(login.code, 200);
    EXPECT_EQ(login.result->nickName(), "阿青青");
}

TEST_F(ZAVApiResultsTest, TextResultsReadTheReplysResult)
{
    using TextCall = std::function<void(std::shared_ptr<ZAVApi>, ZAVTextHandler)>;
    struct Case {
        const char* endpoint;
        TextCall call;
        nlohmann::json result;
        std::optional<std::string> expected;
    };
    // Text results: a string passes as is, the number 1 becomes "1", a null result becomes
    // "<null>", and an object is dumped as compact JSON.
    const Case cases[] = {
        { "getmessagecode", [](auto api, auto handler) { api->getmessagecode(kSubscriberPhone, 0, std::nullopt, handler); }, "60", "60" },
        { "autotrans", [](auto api, auto handler) { api->autotrans(true, handler); }, 1, "1" },
        { "gesture_password", [](auto api, auto handler) { api->gesture_password(std::nullopt, "0125", 4, handler); },
            nullptr, "<null>" },
        { "gesture_password", [](auto api, auto handler) { api->gesture_password(std::nullopt, "0125", 4, handler); },
            { { "k", 1 } }, R"({"k":1})" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint);
        service.scriptNext(c.endpoint, ScriptedReply::withStatus(200, "ok", c.result));
        auto answer = await<std::optional<std::string>>(c.call);
        EXPECT_EQ(answer.code, 200);
        EXPECT_EQ(answer.result, c.expected);
    }
    const nlohmann::json thanks = { { "lucky_serial", "100001" } };
    service.scriptNext("acknowledge", ScriptedReply::withStatus(200, "ok", thanks));
    // acknowledge hands its JSON result over unchanged.
    auto acknowledged = await<nlohmann::json>([](auto api, auto handler) { api->acknowledge("100001", "谢谢老板", handler); });
    EXPECT_EQ(acknowledged.result, thanks);
}

TEST_F(ZAVApiResultsTest, PacketsRefuseSecondGrabsEmptyAndExpiredOnes)
{
    // Only a packet's recipients grab it.
    auto sendToFriend = [&](const std::string& packet) {
        // Adds the friend to the packet's recipients directly in the ledger, without a
        // send_redpaper call.
        service.withState([&](ServiceState& state) { state.ledger().packet(packet)->recipients.push_back(kFriendPhone); });
    };
    // One share of 2 MB.
    auto id = makePacket("1", "2");
    sendToFriend(id);
    logIn(kFriendPhone);
    auto rush = [&](const std::string& packet) {
        return await<std::shared_ptr<ZAVRushResult>>([&](auto api, auto handler) { api->rush_red_paper(packet, false, ZAVApi::kGrabPassword, handler); });
    };
    // The recipient gets the whole 2 MB. A second grab answers -217, and an unknown packet id
    // answers -227.
    EXPECT_EQ(rush(id).result->luckyAmount(), 2 * kMB);
    EXPECT_EQ(rush(id).code, -217);
    EXPECT_EQ(rush("999999").code, -227);

    logIn(kSubscriberPhone);
    auto late = makePacket("2", "2");
    sendToFriend(late);
    // After a day passes, the packet has expired: -228 with its table text.
    runFor(24 * 3600);
    logIn(kFriendPhone);
    auto expired = rush(late);
    EXPECT_EQ(expired.code, -228);
    EXPECT_EQ(expired.message, "红包已失效");
    logIn(kSubscriberPhone);
    auto bank = await<std::shared_ptr<ZAVFlowBank>>([](auto api, auto handler) { api->get_flowbank(handler); });
    // Only the first packet's 2 MB are gone; the expired packet's amount does not count against
    // the bank.
    EXPECT_EQ(bank.result->totalGnll(), (300 - 2) * kMB);
}

TEST_F(ZAVApiResultsTest, RecipientListsAreJsonTextWithEachPhoneEscaped)
{
    auto id = makePacket("2", "2");
    auto odd = std::make_shared<ZAVUser>();
    odd->setPhonenumber(R"(1"],["x)");
    auto registered = std::make_shared<ZAVUser>();
    registered->setPhonenumber(kFriendPhone);
    registered->setIsRegist(true);
    // Each recipient becomes phone&flag, with 1 for a registered user and 0 otherwise, and the
    // list is sent as JSON text.
    auto sent = await<std::nullptr_t>([&](auto api, auto handler) { api->send_redpaper(id, { registered, odd }, handler); });
    EXPECT_EQ(sent.code, 200);
    auto list = lastRequest("send_redpaper")->field("list");
    // The odd phone's quotes are escaped, so the text parses back to exactly two entries instead
    // of breaking the array.
    EXPECT_EQ(list, R"(["18900000002&1","1\"],[\"x&0"])");
    EXPECT_EQ(nlohmann::json::parse(list).size(), 2u);
}

TEST_F(ZAVApiResultsTest, FriendsListKeepsTheFirstOfEachNumberAndReadsTextReplies)
{
    auto contact = [](const char* name, const char* phone) {
        auto wrap = std::make_shared<AddBookWrap>();
        wrap->setName(name);
        wrap->setPhonenumber(phone);
        return wrap;
    };
    auto friends = await<RecordList<ZAVUser>>([&](auto api, auto handler) {
        // The first and third contacts are the same number, one written with dashes. Only the
        // first, 小林, comes back, and 12345 brings no friend.
        api->get_user_list({ contact("小林", "189-0000-0002"), contact("路人", "12345"), contact("林二", "18900000002") }, handler);
    });
    EXPECT_EQ(friends.code, 1);
    ASSERT_EQ(friends.result->size(), 1u);
    EXPECT_EQ((*friends.result)[0]->name(), "小林");
    EXPECT_TRUE((*friends.result)[0]->isRegist());

    // A friends list that is not JSON is answered 1 with no message and an empty list, not as a
    // failure.
    service.scriptNext("get_user_list", ScriptedReply::withBody("not json", "text/plain"));
    auto notJson = await<RecordList<ZAVUser>>([](auto api, auto handler) { api->get_user_list({}, handler); });
    EXPECT_EQ(notJson.code, 1);
    EXPECT_EQ(notJson.message, std::nullopt);
    ASSERT_TRUE(notJson.result);
    EXPECT_TRUE(notJson.result->empty());

    // HTTP 500 on this endpoint answers -1011 with its own text and no list, where other endpoints
    // answer -1004.
    service.scriptNext("get_user_list", ScriptedReply::withHttpStatus(500));
    auto failed = await<RecordList<ZAVUser>>([](auto api, auto handler) { api->get_user_list({}, handler); });
    EXPECT_EQ(failed.code, -1011);
    EXPECT_EQ(failed.message, "提示：没有好友数据");
    EXPECT_FALSE(failed.result);

    // send_redpaper reads a text reply that is not JSON as code 0, and answers -1004 on HTTP 500.
    service.scriptNext("send_redpaper", ScriptedReply::withBody("not json", "text/plain"));
    auto notJsonSend = await<std::nullptr_t>([](auto api, auto handler) { api->send_redpaper("1", {}, handler); });
    EXPECT_EQ(notJsonSend.code, 0);
    service.scriptNext("send_redpaper", ScriptedReply::withHttpStatus(500));
    auto failedSend = await<std::nullptr_t>([](auto api, auto handler) { api->send_redpaper("1", {}, handler); });
    EXPECT_EQ(failedSend.code, -1004);
}

// A friends list nested past the bound is hostile, not "not JSON": it fails as every other
// operation's reply does, in the text-reply variant as in the JSON one.
TEST_F(ZAVApiResultsTest, AFriendsListNestedPastTheBoundFails)
{
    // 513 is the smallest depth tried, and each depth must fail in both content types.
    for (size_t depth : { size_t { 513 }, size_t { 10000 }, size_t { 1000000 } }) {
        SCOPED_TRACE(depth);
        // The envelope is the first level; the result's arrays make the rest.
        auto body = R"({"status":200,"result":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
        for (const char* type : { "text/plain", "application/json" }) {
            SCOPED_TRACE(type);
            service.scriptNext("get_user_list", ScriptedReply::withBody(body, type));
            auto friends = await<RecordList<ZAVUser>>([](auto api, auto handler) { api->get_user_list({}, handler); });
            EXPECT_EQ(friends.code, -1004);
            EXPECT_EQ(friends.message, "Could not connect to the server.");
            EXPECT_FALSE(friends.result);
        }
    }
}

// Tens of thousands of friends are read in one pass: comparing each user with every kept one took
// eleven seconds for 40,000 users on the main thread. Reading them compares users no more often
// than there are users (the comparisons made a billion).
TEST_F(ZAVApiResultsTest, ALongFriendsListIsReadInOnePass)
{
    // Each of 30,000 numbers appears twice, first under the name "first" and then "second", and
    // 1,000 more users have no number: 61,000 users in all.
    constexpr int kNumbers = 30000;
    constexpr int kWithoutNumber = 1000;
    auto users = nlohmann::json::array();
    for (const char* name : { "first", "second" }) {
        for (int index = 0; index < kNumbers; ++index)
            users.push_back({ { "phonenumber", std::to_string(13000000000LL + index) }, { "name", name } });
    }
    for (int index = 0; index < kWithoutNumber; ++index)
        users.push_back({ { "name", "no number" } });
    service.scriptNext("get_user_list", ScriptedReply::withStatus(200, "", users));
    const auto comparedBefore = ZAVUser::comparisons();
    auto friends = await<RecordList<ZAVUser>>([](auto api, auto handler) { api->get_user_list({}, handler); });
    // At most one comparison per user in the reply, so no more than 61,000.
    EXPECT_LE(ZAVUser::comparisons() - comparedBefore, users.size());

    ASSERT_TRUE(friends.result);
    // 31,000 users: the first entry for each number, in reply order, and every user without a
    // number.
    ASSERT_EQ(friends.result->size(), std::size_t { kNumbers + kWithoutNumber });
    for (int index = 0; index < kNumbers; ++index) {
        const auto& user = (*friends.result)[index];
        if (user->phonenumber() != std::to_string(13000000000LL + index) || user->name() != "first")
            FAIL() << "user " << index << ": " << user->phonenumber().value_or("") << " " << user->name().value_or("");
    }
    // The users without a number come after the numbered ones.
    EXPECT_EQ(friends.result->back()->name(), "no number");
}

TEST_F(ZAVApiResultsTest, GiftEndTimeComesFromTheHeldBank)
{
    auto detail = [](int64_t endTime) {
        auto entry = std::make_shared<ZAVFlowBankDetail>();
        entry->setType(ZAVFlowType::gnll());
        entry->setEndTime(endTime);
        return entry;
    };
    auto bank = std::make_shared<ZAVFlowBank>();
    // With no details held, the gift's endtime field is the bank's own time.
    bank->setTime(20261201);
    ZAVContext::sharedContext()->setUserBank(bank);
    give(kFriendPhone, kSubscriberTradePassword, 1);
    EXPECT_EQ(lastRequest("flow_give")->field("endtime"), "20261201");
    // With details listed, endtime comes from a detail's end time instead. The first detail here
    // is also the later one, so either reading gives the same value.
    bank->setList({ detail(20270131), detail(20261231) });
    give(kFriendPhone, kSubscriberTradePassword, 1);
    EXPECT_EQ(lastRequest("flow_give")->field("endtime"), "20270131");
}

TEST_F(ZAVApiResultsTest, DetailsReplaceTheGrabsEvenWhenTheStatusIsListed)
{
    auto packet = std::make_shared<ZAVRedPaper>();
    packet->setLid("100001");
    // Status 228 is listed, so the answer carries -228, its table text and no record. Yet the
    // packet passed in still gets its detail list from the reply's result.
    service.scriptNext("get_redpaper_detials", ScriptedReply::withStatus(228, "", nlohmann::json::array({ { { "phone", kFriendPhone } } })));
    logLines->clear();
    auto answer = await<std::shared_ptr<ZAVRedPaper>>([&](auto api, auto handler) { api->get_redpaper_detials(packet, handler); });
    EXPECT_EQ(answer.code, -228);
    EXPECT_EQ(answer.message, "红包已失效");
    EXPECT_EQ(answer.result, nullptr);
    ASSERT_TRUE(packet->redPaperDetialsList());
    EXPECT_EQ(packet->redPaperDetialsList()->at(0)->phone(), kFriendPhone);

    // This endpoint names itself in its request and reply lines.
    const std::string tag = "ZAVApi (get_redpaper_detials)::get_redpaper_detials::";
    // The first three lines are the request, the reply object and the returned content, each
    // carrying the tag.
    ASSERT_GE(logLines->size(), 3u);
    EXPECT_EQ((*logLines)[0], tag + "request url get " + service.baseUrl() + "get_redpaper_detials/");
    EXPECT_EQ((*logLines)[1].rfind(tag + "responseObject: ", 0), 0u);
    EXPECT_EQ((*logLines)[2].rfind(tag + "returnContent: ", 0), 0u);
}

}
}
