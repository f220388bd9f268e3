/*
 * Tests reading red packet replies: a listed packet, a packet waiting to be grabbed, balance
 * changes, one grab, a grab outcome and a packet being made. The fixture sets kBase so picture
 * paths can be checked joined to it. Members are read from the service's own keys, numbers and
 * texts are accepted either way, and list elements that are not objects are dropped.
 */
#include "core/model/RedPaperInfo.h"
#include "core/model/ServiceAddress.h"
#include "core/model/ZAVGetRedPaper.h"
#include "core/model/ZAVRedPaper.h"
#include "core/model/ZAVRedPaperDetial.h"
#include "core/model/ZAVRushResult.h"
#include "tests/support/PlatformTest.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

constexpr const char* kBase = "http://service:9090/KOVAServer/";

class ZAVRedPaperTest : public kovaline::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        kovaline::ServiceAddress::setBaseUrl(kBase);
    }
};

TEST_F(ZAVRedPaperTest, ReadsAListedPacket)
{
    // The reply's Id fills lid, and its "recieveNum" spelling fills receiveNum. The numeric time
    // comes back as text.
    const auto packet = ZAVRedPaper::fromJSON(nlohmann::json::parse(R"({
        "Id": "RP1001", "isSend": "true", "state": "2", "name": "小明", "picUrl": "head/1.jpg",
        "totalFlow": "10240", "message": "恭喜发财", "totalNum": 5, "recieveNum": "3",
        "time": 20261212, "flow_change": 1024})"));
    EXPECT_EQ(packet->lid(), "RP1001");
    EXPECT_TRUE(packet->isSend());
    // The text state "2" compares equal to kStateExpired.
    EXPECT_EQ(packet->state(), ZAVRedPaper::kStateExpired);
    EXPECT_EQ(packet->name(), "小明");
    EXPECT_EQ(packet->picUrl(), std::string(kBase) + "head/1.jpg");
    EXPECT_EQ(packet->totalFlow(), 10240);
    EXPECT_EQ(packet->message(), "恭喜发财");
    EXPECT_EQ(packet->totalNum(), 5);
    EXPECT_EQ(packet->receiveNum(), 3);
    EXPECT_EQ(packet->time(), "20261212");
    EXPECT_EQ(packet->flowChange(), 1024);
    EXPECT_EQ(packet->redPaperDetialsList(), std::nullopt);
}

TEST_F(ZAVRedPaperTest, MissingAndMisspelledMembers)
{
    // The correctly spelled "receiveNum" is not the key that is read, so the count stays 0.
    const auto packet = ZAVRedPaper::fromJSON(nlohmann::json::parse(R"({"receiveNum": 4})"));
    EXPECT_EQ(packet->state(), 0);
    EXPECT_EQ(packet->receiveNum(), 0);
    EXPECT_FALSE(packet->isSend());
    EXPECT_EQ(packet->lid(), std::nullopt);
    EXPECT_EQ(packet->picUrl(), std::nullopt);
}

TEST_F(ZAVRedPaperTest, APacketWaitingToBeGrabbedIgnoresSendAndState)
{
    // Inside lucky_list, isSend and state are not read even when given, while rob_flag and the
    // rest are. The bare 5 is dropped.
    const auto check = ZAVGetRedPaper::fromJSON(nlohmann::json::parse(R"({
        "lucky_list": [{"Id": "RP7", "isSend": 1, "state": 2, "rob_flag": "1", "name": "A",
                        "totalFlow": 2048, "recieveNum": 1, "picUrl": "p.png"}, 5]})"));
    ASSERT_EQ(check->luckyList().size(), 1u);
    const auto& lucky = check->luckyList()[0];
    EXPECT_FALSE(lucky->isSend());
    EXPECT_EQ(lucky->state(), 0);
    EXPECT_EQ(lucky->robFlag(), 1);
    EXPECT_EQ(lucky->lid(), "RP7");
    EXPECT_EQ(lucky->receiveNum(), 1);
    EXPECT_EQ(lucky->picUrl(), std::string(kBase) + "p.png");
    EXPECT_TRUE(check->balanceList().empty());
}

TEST_F(ZAVRedPaperTest, BalanceTotalAddsUpAcrossSets)
{
    const auto check = ZAVGetRedPaper::fromJSON(nlohmann::json::parse(R"({
        "balance_list": [{"flow_change": 1024.0, "oth_phone": 13300000002, "channel_id": "3", "chg_balance": "99"},
                         {"flow_change": "512"}]})"));
    EXPECT_TRUE(check->luckyList().empty());
    ASSERT_EQ(check->balanceList().size(), 2u);
    EXPECT_EQ(check->balanceList()[0]->othPhone(), "13300000002");
    EXPECT_EQ(check->balanceList()[0]->channel(), "3");
    EXPECT_EQ(check->balanceList()[0]->chgBalance(), 99);
    // 1024 + 512 = 1536. Setting the same two entries again adds them to the running total, giving
    // 3072, rather than starting over.
    EXPECT_EQ(check->totalFlowChange(), 1536);
    auto same = check->balanceList();
    check->setBalanceList(same);
    EXPECT_EQ(check->totalFlowChange(), 3072);

    // A default-constructed check gives two empty lists.
    const ZAVGetRedPaper fresh;
    EXPECT_TRUE(fresh.luckyList().empty());
    EXPECT_TRUE(fresh.balanceList().empty());
}

TEST_F(ZAVRedPaperTest, ReadsAGrab)
{
    struct Case {
        const char* reply;
        int32_t isThank;
        bool isUnread;
    };
    // is_think fills isThank and accepts 1 or "true". state "1" marks the grab unread, and missing
    // members give 0 and false.
    const Case cases[] = {
        { R"({"is_think": 1, "state": "1"})", 1, true },
        { R"({"is_think": "0", "state": 0})", 0, false },
        { R"({"is_think": "true"})", 1, false },
        { R"({})", 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto grab = ZAVRedPaperDetial::fromJSON(nlohmann::json::parse(c.reply));
        EXPECT_EQ(grab->isThank(), c.isThank);
        EXPECT_EQ(grab->isUnread(), c.isUnread);
    }
    const auto grab = ZAVRedPaperDetial::fromJSON(nlohmann::json::parse(R"({
        "phone": "13300000003", "userPicUrl": "u/3.jpg", "time": "10:00", "flowNum": "300",
        "lucky_serial": "RP1", "name": "王", "content": "谢谢"})"));
    EXPECT_EQ(grab->phone(), "13300000003");
    EXPECT_EQ(grab->userPicUrl(), std::string(kBase) + "u/3.jpg");
    EXPECT_EQ(grab->flowNum(), 300);
    EXPECT_EQ(grab->luckySerial(), "RP1");
    EXPECT_EQ(grab->content(), "谢谢");
}

TEST_F(ZAVRedPaperTest, GrabOutcomeAndMadePacket)
{
    const auto rush = ZAVRushResult::fromJSON(nlohmann::json::parse(R"({
        "message": "ok", "response_id": 9, "response_time": "t", "lucky_serial": "RP1", "lucky_amount": "2048"})"));
    // lucky_amount may be text and response_id a number read back as text. A null reply gives 0
    // and no message.
    EXPECT_EQ(rush->luckyAmount(), 2048);
    EXPECT_EQ(rush->responseId(), "9");
    const auto none = ZAVRushResult::fromJSON(nlohmann::json());
    EXPECT_EQ(none->luckyAmount(), 0);
    EXPECT_EQ(none->message(), std::nullopt);

    // The count stays text, while the size is the number given: 3 × 1024 = 3072.
    const auto info = RedPaperInfo::RedPaperWithId("RP9", "3", 3 * 1024.0);
    EXPECT_EQ(info->rpId(), "RP9");
    EXPECT_EQ(info->count(), "3");
    EXPECT_EQ(info->size(), 3072);
}

}
