#include "core/model/ZAVFlowBank.h"
#include "core/model/ZAVFlowRecord.h"
#include "core/model/ZAVFlowType.h"
#include "core/model/ZAVFlows.h"
#include "core/model/ZAVGetRedPaper.h"
#include "core/model/ZAVGetRedPaperBalance.h"
#include "core/model/ZAVGetRedPaperLucky.h"
#include "core/model/ZAVRedPaperDetial.h"
#include "core/model/ZAVRushResult.h"
#include "core/model/ZAVUser.h"
#include "tests/core/api/ServiceClientTestFixture.h"

namespace kovaline {
namespace {

// This phone is not a seeded subscriber, so it must register before logging in. The sender's
// record text later shows the nickname given at registration.
constexpr const char* kNewcomer = "18100000003";
constexpr const char* kNewcomerPassword = "Abc123";

// Two subscribers over HTTP: one registers, the other draws bank data, gives, makes and sends a
// red packet, which the newcomer checks, grabs and thanks for; both then read their banks and
// records back.
class SessionEndToEndTest : public ServiceClientTest {
protected:
    // The login's code, message and result come back from await. setUser then makes this login the
    // context's current user, which is how the test switches between the two subscribers.
    std::shared_ptr<ZAVLoginInfo> logInWithPassword(const std::string& phone, const std::string& password)
    {
        auto login = await<std::shared_ptr<ZAVLoginInfo>>([&](auto api, auto handler) {
            api->login(phone, password, false, false, "KOVA", handler);
        });
        EXPECT_EQ(login.code, 200) << login.message.value_or("");
        ZAVContext::sharedContext()->setUser(login.result);
        return login.result;
    }

    void registerNewcomer()
    {
        auto sent = await<std::optional<std::string>>([](auto api, auto handler) {
            api->getmessagecode(kNewcomer, 0, std::nullopt, handler);
        });
        ASSERT_EQ(sent.code, 200);
        // The code is read from the service's state rather than received. ASSERT stops before it
        // is dereferenced if none was issued.
        auto code = service.withState([](ServiceState& state) { return state.smsCode(kNewcomer); });
        ASSERT_TRUE(code);
        auto registered = await<std::shared_ptr<ZAVLoginInfo>>([&](auto api, auto handler) {
            api->regist(kNewcomer, *code, kNewcomerPassword, "", "新人", true, handler);
        });
        ASSERT_EQ(registered.code, 200) << registered.message.value_or("");
        EXPECT_EQ(registered.result->phone(), kNewcomer);
    }

    std::shared_ptr<ZAVFlowBank> bank()
    {
        auto answer = await<std::shared_ptr<ZAVFlowBank>>([](auto api, auto handler) { api->get_flowbank(handler); });
        EXPECT_EQ(answer.code, 200);
        return answer.result;
    }

    // Asks for page 1 with at most 10 records. received picks incoming records (true) or outgoing
    // ones (false), as the checks below bear out.
    RecordList<ZAVFlowRecord> records(bool received)
    {
        auto answer = await<RecordList<ZAVFlowRecord>>([&](auto api, auto handler) { api->get_flow_records(1, 10, received, handler); });
        EXPECT_EQ(answer.code, 200);
        return answer.result;
    }

    // Each record becomes "name:desc", and a missing description leaves the text after the colon
    // empty. A missing list gives no texts at all, so the comparisons below are plain string
    // vectors.
    static std::vector<std::string> descriptions(const RecordList<ZAVFlowRecord>& list)
    {
        std::vector<std::string> texts;
        for (const auto& record : list.value_or(std::vector<std::shared_ptr<ZAVFlowRecord>> {}))
            texts.push_back(record->poolResourceName() + ":" + record->poolResourceDesc().value_or(""));
        return texts;
    }
};

TEST_F(SessionEndToEndTest, DrawGiveMakeSendGrabAndThankKeepBothBanksConsistent)
{
    registerNewcomer();

    // The sender looks at the bank, draws 50 MB, gives 10 MB and packs 3 MB into three shares.
    logInWithPassword(kSubscriberPhone, kSubscriberPassword);
    auto before = bank();
    ASSERT_TRUE(before);
    // The seeded sender starts with 300 MB of gnll in the bank, and the final check subtracts the
    // draw, the gift and the packet from this.
    EXPECT_EQ(before->totalGnll(), 300 * kMB);
    auto drawn = await<std::nullptr_t>([](auto api, auto handler) {
        api->flow_extraction(50, ZAVFlowType::gnll(), kSubscriberTradePassword, handler);
    });
    // Bank operations answer code 1 on success, while log-in, registration and sending a packet
    // answer 200.
    EXPECT_EQ(drawn.code, 1);
    ZAVContext::sharedContext()->setUserBank(before);
    auto given = await<std::nullptr_t>([](auto api, auto handler) {
        api->flow_give(kNewcomer, kSubscriberTradePassword, 10, "gnll", "送你的", true, handler);
    });
    EXPECT_EQ(given.code, 1) << given.message.value_or("");
    auto made = await<std::optional<std::string>>([](auto api, auto handler) {
        // The amount and share count go as strings. 3 MB split into three shares makes each grab 1
        // MB, as the grab check shows.
        api->make_redpaper(kSubscriberTradePassword, "3", "3", "gnll", "恭喜发财", 1, handler);
    });
    ASSERT_EQ(made.code, 1) << made.message.value_or("");
    ASSERT_TRUE(made.result);
    auto packetId = *made.result;
    // The recipient is given as a registered user by phone, matching the newcomer registered
    // above.
    auto recipient = std::make_shared<ZAVUser>();
    recipient->setPhonenumber(kNewcomer);
    recipient->setIsRegist(true);
    auto sent = await<std::nullptr_t>([&](auto api, auto handler) { api->send_redpaper(packetId, { recipient }, handler); });
    EXPECT_EQ(sent.code, 200);

    // The newcomer is told of the packet and of the gift, grabs a share and thanks.
    logInWithPassword(kNewcomer, kNewcomerPassword);
    auto check = await<std::shared_ptr<ZAVGetRedPaper>>([](auto api, auto handler) { api->get_red_packet(handler); });
    ASSERT_EQ(check.code, 1);
    ASSERT_EQ(check.result->luckyList().size(), 1u);
    EXPECT_EQ(check.result->luckyList()[0]->lid(), packetId);
    EXPECT_EQ(check.result->luckyList()[0]->totalFlow(), 3 * kMB);
    EXPECT_EQ(check.result->luckyList()[0]->totalNum(), 3);
    ASSERT_EQ(check.result->balanceList().size(), 1u);
    EXPECT_EQ(check.result->balanceList()[0]->othPhone(), kSubscriberPhone);
    // The only balance entry is the 10 MB gift, so the total change is 10 MB.
    EXPECT_EQ(check.result->totalFlowChange(), 10 * kMB);
    auto grab = await<std::shared_ptr<ZAVRushResult>>([&](auto api, auto handler) {
        api->rush_red_paper(packetId, false, ZAVApi::kGrabPassword, handler);
    });
    ASSERT_EQ(grab.code, 1);
    EXPECT_EQ(grab.result->luckyAmount(), 1 * kMB);
    auto again = await<std::shared_ptr<ZAVRushResult>>([&](auto api, auto handler) {
        api->rush_red_paper(packetId, false, ZAVApi::kGrabPassword, handler);
    });
    // A second grab of the same packet by the same subscriber is refused with -217. The bank total
    // of 11 MB below confirms it paid nothing more.
    EXPECT_EQ(again.code, -217);
    auto thanked = await<nlohmann::json>([&](auto api, auto handler) { api->acknowledge(packetId, "谢谢老板", handler); });
    EXPECT_EQ(thanked.code, 1);

    auto newcomerBank = bank();
    // 11 MB is the 10 MB gift plus the one 1 MB share.
    EXPECT_EQ(newcomerBank->totalGnll(), 11 * kMB);
    EXPECT_EQ(newcomerBank->given(), 11 * kMB);
    // Newest first: the packet share comes before the earlier gift.
    EXPECT_EQ(descriptions(records(true)),
        (std::vector<std::string> { "好友红包:收到阿青赠送的1MB流量", "好友赠送:收到阿青赠送的10MB流量" }));
    // The newcomer has given nothing, so the outgoing list is empty.
    EXPECT_EQ(records(false)->size(), 0u);
    auto received = await<RecordList<ZAVRedPaper>>([](auto api, auto handler) { api->get_redpaper_records(false, 1, 10, handler); });
    ASSERT_EQ(received.result->size(), 1u);
    EXPECT_EQ((*received.result)[0]->flowChange(), 1 * kMB);

    // The sender's bank, usable data, records and packet details add up.
    logInWithPassword(kSubscriberPhone, kSubscriberPassword);
    auto after = bank();
    // 300 − 50 − 10 − 3 = 237 MB. The whole 3 MB packet leaves the bank although only one share
    // was grabbed.
    EXPECT_EQ(after->totalGnll(), (300 - 50 - 10 - 3) * kMB);
    EXPECT_EQ(after->totalBdll(), before->totalBdll());
    // giving counts the 10 MB gift and the 3 MB packet, which is 13 MB, and not the draw.
    EXPECT_EQ(after->giving(), 13 * kMB);
    auto usable = await<std::shared_ptr<ZAVFlows>>([](auto api, auto handler) { api->get_flowaccount(handler); });
    // Usable data is the seeded 1024 MB plus the 50 MB drawn from the bank.
    EXPECT_EQ(usable.result->totalGnll(), (1024 + 50) * kMB);
    EXPECT_EQ(descriptions(records(false)),
        (std::vector<std::string> { "红包赠送:给好友发红包3MB流量", "流量赠送:给新人赠送10MB流量", "流量取出:流量取出至当月可用50MB" }));
    auto sentPackets = await<RecordList<ZAVRedPaper>>([](auto api, auto handler) { api->get_redpaper_records(true, 1, 10, handler); });
    ASSERT_EQ(sentPackets.result->size(), 1u);
    auto packet = (*sentPackets.result)[0];
    EXPECT_EQ(packet->receiveNum(), 1);
    auto details = await<std::shared_ptr<ZAVRedPaper>>([&](auto api, auto handler) { api->get_redpaper_detials(packet, handler); });
    // The details call fills the packet it is given and hands back the same pointer, so the checks
    // below read packet itself.
    ASSERT_EQ(details.result, packet);
    ASSERT_EQ(packet->redPaperDetialsList()->size(), 1u);
    const auto& grabbed = packet->redPaperDetialsList()->front();
    EXPECT_EQ(grabbed->phone(), kNewcomer);
    EXPECT_EQ(grabbed->flowNum(), 1 * kMB);
    // isThank is 1 once the newcomer has acknowledged, and content carries the thank-you text.
    EXPECT_EQ(grabbed->isThank(), 1);
    EXPECT_EQ(grabbed->content(), "谢谢老板");
}

}
}
