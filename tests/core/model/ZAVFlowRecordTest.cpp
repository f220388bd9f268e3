/*
 * Tests how a flow record reply becomes a kind name and a readable description, and how its other
 * members are read. poolResource picks the kind. The description combines the kind with
 * flowNumber, shown in KB, MB or GB, and for some codes with the giver's name. The fixture sets a
 * base URL so relative picture paths can be checked in full.
 */
#include "core/model/ServiceAddress.h"
#include "core/model/ZAVFlowRecord.h"
#include "tests/support/PlatformTest.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

class ZAVFlowRecordTest : public kovaline::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        kovaline::ServiceAddress::setBaseUrl("http://service:9090/KOVAServer/");
    }
};

TEST_F(ZAVFlowRecordTest, KindNamesAndDescriptions)
{
    struct Case {
        const char* reply;
        const char* name;
        std::optional<std::string> desc;
    };
    // Codes 3 and 6 have names but no description. Codes 0 and 11, and a missing code, all give
    // the same default name. A text code such as "1" reads like the number, and 1536 shows as
    // 1.5MB.
    const Case cases[] = {
        { R"({"poolResource": 5, "giverName": "X", "flowNumber": 1536})", "好友赠送", "收到X赠送的1.5MB流量" },
        { R"({"poolResource": "1", "giverName": "小王", "flowNumber": "2048"})", "好友红包", "收到小王赠送的2MB流量" },
        { R"({"poolResource": 2, "flowNumber": 512})", "活动赠送", "收到活动赠送512KB流量" },
        { R"({"poolResource": 4, "flowNumber": 1024})", "流量取出", "流量取出至当月可用1MB" },
        { R"({"poolResource": 7, "flowNumber": 1048576})", "套餐结转", "收到结转流量1GB" },
        { R"({"poolResource": 8, "flowNumber": 100})", "红包回收", "收到红包回收100KB流量" },
        { R"({"poolResource": 9, "flowNumber": 10240})", "红包赠送", "给好友发红包10MB流量" },
        { R"({"poolResource": 10, "giverName": "Y", "flowNumber": 2048})", "流量赠送", "给Y赠送2MB流量" },
        { R"({"poolResource": 10, "flowNumber": 2048})", "流量赠送", "给赠送2MB流量" },
        { R"({"poolResource": 3, "flowNumber": 1})", "资源池存入", std::nullopt },
        { R"({"poolResource": 6, "flowNumber": 1})", "资源池兑换", std::nullopt },
        { R"({"poolResource": 0, "flowNumber": 1})", "土豪的流量", std::nullopt },
        { R"({"poolResource": 11, "flowNumber": 1})", "土豪的流量", std::nullopt },
        { R"({})", "土豪的流量", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto record = ZAVFlowRecord::fromJSON(nlohmann::json::parse(c.reply));
        EXPECT_EQ(record->poolResourceName(), c.name);
        EXPECT_EQ(record->poolResourceDesc(), c.desc);
    }
}

TEST_F(ZAVFlowRecordTest, ReadsTheOtherMembers)
{
    // Numeric giverId and giverName come back as text, flowType matches its name in any case, and
    // giverHead is joined to the base URL.
    const auto record = ZAVFlowRecord::fromJSON(nlohmann::json::parse(R"({
        "poolResource": 1, "flowNumber": 1024, "restFlowNum": "4096", "giverHead": "images/a.jpg",
        "giverId": 77, "giverName": 13300000001, "content": "恭喜发财", "flowType": "GJLL",
        "time": "2026-12-01 10:00:00"})"));
    EXPECT_EQ(record->restFlowNum(), 4096);
    EXPECT_EQ(record->giverHead(), "http://service:9090/KOVAServer/images/a.jpg");
    EXPECT_EQ(record->giverId(), "77");
    EXPECT_EQ(record->giverName(), "13300000001");
    EXPECT_EQ(record->content(), "恭喜发财");
    EXPECT_EQ(record->flowType(), ZAVFlowType::gjll());
    EXPECT_EQ(record->time(), "2026-12-01 10:00:00");
    // A missing giverHead stays null rather than becoming the bare base URL.
    EXPECT_EQ(ZAVFlowRecord::fromJSON(nlohmann::json::object())->giverHead(), std::nullopt);
}

TEST_F(ZAVFlowRecordTest, DescriptionWaitsForAllThreeAndFollowsLaterChanges)
{
    // Through the setters, code 10 has no description until a giver name is set, while the reply
    // read earlier gave one with an empty name. Each later setter is reflected in or clears the
    // description.
    ZAVFlowRecord record;
    record.setPoolResource(10);
    record.setFlowNumber(2048);
    EXPECT_EQ(record.poolResourceName(), "流量赠送");
    EXPECT_EQ(record.poolResourceDesc(), std::nullopt);

    record.setGiverName("Z");
    EXPECT_EQ(record.poolResourceDesc(), "给Z赠送2MB流量");
    record.setFlowNumber(1536);
    EXPECT_EQ(record.poolResourceDesc(), "给Z赠送1.5MB流量");
    record.setPoolResource(3);
    EXPECT_EQ(record.poolResourceDesc(), std::nullopt);
}

}
