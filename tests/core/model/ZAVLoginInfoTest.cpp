/*
 * Tests reading a login reply and a phone check reply. Members accept numbers or texts either way,
 * and the fixture sets the base URL the head image is joined to. Flags sent as texts are read by
 * their leading characters. Passing false to fromJSON leaves the rule members unread.
 */
#include "core/model/ServiceAddress.h"
#include "core/model/ZAVCheckPhoneResult.h"
#include "core/model/ZAVLoginInfo.h"
#include "tests/support/PlatformTest.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

class ZAVLoginInfoTest : public kovaline::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        kovaline::ServiceAddress::setBaseUrl("http://service:9090/KOVAServer/");
    }
};

const char* kLoginReply = R"({
    "event_session": "S-1", "head_image": "head/13300000001.jpg", "phone": "13300000001",
    "nickname": 12345, "prd_inst_id": "P-9", "userId": "U-1", "trans_flag": "1", "trans_total": "2048",
    "is_prepay": "2", "is_transpwd": "true", "autotrans": "0", "rule_result": "0", "rule_flag": 1,
    "rule_name": "新用户", "value": "10240"})";

TEST_F(ZAVLoginInfoTest, ReadsALoginReply)
{
    const auto info = ZAVLoginInfo::fromJSON(nlohmann::json::parse(kLoginReply));
    EXPECT_EQ(info->event_session(), "S-1");
    EXPECT_EQ(info->head_image(), "http://service:9090/KOVAServer/head/13300000001.jpg");
    EXPECT_EQ(info->phone(), "13300000001");
    EXPECT_EQ(info->nickName(), "12345");
    EXPECT_EQ(info->prd_inst_id(), "P-9");
    EXPECT_EQ(info->userId(), "U-1");
    EXPECT_TRUE(info->transFlag());
    EXPECT_EQ(info->transTotal(), 2048);
    EXPECT_EQ(info->isPrepay(), 2);
    EXPECT_TRUE(info->isTranspwd());
    // autotrans "0" and rule_result "0" both give true here.
    EXPECT_TRUE(info->autotrans());
    EXPECT_TRUE(info->ruleResult());
    EXPECT_TRUE(info->ruleFlag());
    EXPECT_EQ(info->ruleName(), "新用户");
    EXPECT_EQ(info->ruleValue(), 10240);
}

TEST_F(ZAVLoginInfoTest, DeviceUserReplyLeavesTheRuleFields)
{
    // The rule members stay at their defaults even though the reply carries them, while phone and
    // autotrans are still read.
    const auto info = ZAVLoginInfo::fromJSON(nlohmann::json::parse(kLoginReply), false);
    EXPECT_EQ(info->phone(), "13300000001");
    EXPECT_TRUE(info->autotrans());
    EXPECT_FALSE(info->ruleResult());
    EXPECT_FALSE(info->ruleFlag());
    EXPECT_EQ(info->ruleName(), std::nullopt);
    EXPECT_EQ(info->ruleValue(), 0);
}

TEST_F(ZAVLoginInfoTest, FlagsOfTheTextForm)
{
    struct Case {
        const char* reply;
        bool transFlag, autotrans;
    };
    // transFlag reads a text by its start: a sign and digits by value (" +007" is 7), "yes" as
    // true and "false" as false. The number 0.5 gives false. autotrans runs the other way once
    // present: "1" gives false, while "0", "false", 0 and an empty text give true. Only a missing
    // member gives false.
    const Case cases[] = {
        { R"({"trans_flag": "0", "autotrans": "1"})", false, false },
        { R"({"trans_flag": "false", "autotrans": "false"})", false, true },
        { R"({"trans_flag": " +007", "autotrans": 0})", true, true },
        { R"({"trans_flag": 0.5, "autotrans": ""})", false, true },
        { R"({"trans_flag": "yes"})", true, false },
        { R"({})", false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto info = ZAVLoginInfo::fromJSON(nlohmann::json::parse(c.reply));
        EXPECT_EQ(info->transFlag(), c.transFlag);
        EXPECT_EQ(info->autotrans(), c.autotrans);
    }
}

TEST_F(ZAVLoginInfoTest, NoResultGivesAnEmptyRecordWithANullPicturePath)
{
    const auto info = ZAVLoginInfo::fromJSON(nlohmann::json());
    EXPECT_EQ(info->event_session(), std::nullopt);
    // A null reply leaves the picture path unset, and it enters the URL as the text "(null)".
    EXPECT_EQ(info->head_image(), kovaline::ServiceAddress::baseUrl() + "(null)");
    EXPECT_FALSE(info->isTranspwd());
    EXPECT_EQ(info->isPrepay(), 0);
}

TEST_F(ZAVLoginInfoTest, PhoneCheckFlags)
{
    struct Case {
        const char* result;
        bool isEffective, isFluxUser;
    };
    // effective accepts 1 or "Y". A result that is null or a text rather than an object gives both
    // flags false.
    const Case cases[] = {
        { R"({"effective": 1, "flux_user": 0})", true, false },
        { R"({"effective": "Y", "flux_user": "1"})", true, true },
        { R"({"effective": "no", "flux_user": "0"})", false, false },
        { R"({})", false, false },
        { "null", false, false },
        { R"("effective")", false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        const auto check = ZAVCheckPhoneResult::fromJSON(nlohmann::json::parse(c.result));
        EXPECT_EQ(check->isEffective(), c.isEffective);
        EXPECT_EQ(check->isFluxUser(), c.isFluxUser);
    }
}

}
