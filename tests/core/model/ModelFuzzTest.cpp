/*
 * Checks that every model reader survives replies of the wrong shape. It builds a set of malformed
 * replies and feeds each one to each reader. Each reader parses with fromJSON and then uses the
 * result as a screen would: it reads amounts as text, walks lists, and in one case changes the
 * record. This means faults that appear only on use are caught too. A second test pins what the
 * readers give for replies that are not objects.
 */
#include "core/model/ZAVCheckPhoneResult.h"
#include "core/model/ZAVFlow.h"
#include "core/model/ZAVFlowBank.h"
#include "core/model/ZAVFlowRecord.h"
#include "core/model/ZAVFlows.h"
#include "core/model/ZAVGetRedPaper.h"
#include "core/model/ZAVLastMonth.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/model/ZAVRedPaper.h"
#include "core/model/ZAVRushResult.h"
#include "core/model/ZAVUser.h"
#include "tests/support/PlatformTest.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every key any reader looks at.
const char* kKeys[] = {
    "time", "giving", "given", "total_pre_send", "list", "type", "flow_number", "startTime", "endTime",
    "can_present", "can_exchange", "can_transfer", "name", "available", "useable", "poolResource",
    "flowNumber", "restFlowNum", "giverHead", "giverId", "giverName", "content", "flowType",
    "phonenumber", "pic", "sortLetters", "isRegist", "Id", "isSend", "state", "picUrl", "totalFlow",
    "message", "totalNum", "recieveNum", "flow_change", "rob_flag", "lucky_list", "balance_list",
    "oth_phone", "channel_id", "chg_balance", "lucky_serial", "is_think", "phone", "userPicUrl",
    "flowNum", "response_id", "response_time", "lucky_amount", "event_session", "head_image",
    "nickname", "prd_inst_id", "userId", "trans_flag", "trans_total", "is_prepay", "is_transpwd",
    "autotrans", "rule_result", "rule_flag", "rule_name", "value", "effective", "flux_user",
};

// Values of every shape a service could send by mistake.
std::vector<nlohmann::json> wrongValues()
{
    // The set covers null and booleans, extreme and subnormal doubles, the uint64 maximum and
    // int64 minimum, and texts that look numeric but overflow or are not finite. It also has
    // 400-digit texts, mixed arrays, and an object whose "list" is a number.
    return {
        nullptr, true, false, 0, -1, 1e308, -1e308, 4.9e-324,
        nlohmann::json(18446744073709551615ull), nlohmann::json(std::numeric_limits<int64_t>::min()),
        "", " ", "abc", "1e999", "-1e999", "nan", "inf", "0x1F", std::string(400, '9'), "-" + std::string(400, '9'),
        "本地流量", nlohmann::json::array(), nlohmann::json::array({ 1, "a", nullptr }),
        nlohmann::json::object(), nlohmann::json { { "list", 1 } },
        nlohmann::json::array({ nlohmann::json::object({ { "type", nullptr } }) }),
    };
}

// Shapes fed to each reader: each wrong value alone, as every member, and inside every list.
std::vector<nlohmann::json> wrongReplies()
{
    std::vector<nlohmann::json> replies;
    // Each of the 26 values gives four replies: the value alone, an object with every key set to
    // it, an object with every key holding a list, and an array of all three, for 104 in all.
    for (const auto& value : wrongValues()) {
        replies.push_back(value);
        nlohmann::json everyMember = nlohmann::json::object();
        nlohmann::json everyList = nlohmann::json::object();
        for (const char* key : kKeys) {
            everyMember[key] = value;
            // everyMember is assigned before it is copied, so the list under each key nests an
            // object filled with the keys so far, including this one.
            everyList[key] = nlohmann::json::array({ value, everyMember });
        }
        replies.push_back(everyMember);
        replies.push_back(everyList);
        replies.push_back(nlohmann::json::array({ value, everyMember, everyList }));
    }
    return replies;
}

// Reads a reply and uses what came out, as the screens would.
using Reader = std::function<void(const nlohmann::json&)>;

std::string amountText(double kFlow)
{
    // Turning each amount into text runs the KB scaling on whatever extreme value the reader
    // produced.
    return ZAVFlow::getFlowWithKFlow(kFlow).description();
}

const std::pair<const char*, Reader> kReaders[] = {
    { "ZAVFlowBank", [](const nlohmann::json& reply) {
          auto bank = ZAVFlowBank::fromJSON(reply);
          amountText(bank->totalData());
          amountText(bank->presentGnll());
          // This call changes the parsed bank, so the test checks changes as well as reads on a
          // malformed record.
          bank->reduceData(1024, ZAVFlowType::bdll());
          for (const auto& detail : bank->bdllList())
              amountText(detail->flow_number());
      } },
    { "ZAVFlows", [](const nlohmann::json& reply) {
          auto flows = ZAVFlows::fromJSON(reply);
          amountText(flows->totalValidData());
          for (const auto& account : flows->gnllList())
              amountText(account->available());
      } },
    { "ZAVLastMonth", [](const nlohmann::json& reply) { ZAVLastMonth::fromJSON(reply); } },
    { "ZAVFlowRecord", [](const nlohmann::json& reply) {
          auto record = ZAVFlowRecord::fromJSON(reply);
          record->poolResourceDesc();
      } },
    { "ZAVRedPaper", [](const nlohmann::json& reply) { amountText(ZAVRedPaper::fromJSON(reply)->totalFlow()); } },
    { "ZAVRedPaperDetial", [](const nlohmann::json& reply) { ZAVRedPaperDetial::fromJSON(reply); } },
    { "ZAVGetRedPaper", [](const nlohmann::json& reply) { amountText(ZAVGetRedPaper::fromJSON(reply)->totalFlowChange()); } },
    { "ZAVRushResult", [](const nlohmann::json& reply) { amountText(ZAVRushResult::fromJSON(reply)->luckyAmount()); } },
    { "ZAVUser", [](const nlohmann::json& reply) { ZAVUser::fromJSON(reply)->description(); } },
    { "ZAVLoginInfo", [](const nlohmann::json& reply) { ZAVLoginInfo::fromJSON(reply); } },
    { "ZAVCheckPhoneResult", [](const nlohmann::json& reply) { ZAVCheckPhoneResult::fromJSON(reply); } },
};

class ModelFuzzTest : public kovaline::PlatformTest { };

TEST_F(ModelFuzzTest, ReadersSurviveRepliesOfTheWrongShape)
{
    const auto replies = wrongReplies();
    for (const auto& [name, read] : kReaders) {
        SCOPED_TRACE(name);
        for (const auto& reply : replies)
            EXPECT_NO_THROW(read(reply)) << reply.dump().substr(0, 200);
    }
}

TEST_F(ModelFuzzTest, NonObjectRepliesGiveEmptyRecords)
{
    // Null, text, a number and an array must each give zero totals, empty lists and absent texts,
    // never a partly filled record.
    for (const auto& reply : { nlohmann::json(), nlohmann::json("text"), nlohmann::json(12), nlohmann::json::array({ 1 }) }) {
        SCOPED_TRACE(reply.dump());
        EXPECT_EQ(ZAVFlowBank::fromJSON(reply)->totalData(), 0);
        EXPECT_TRUE(ZAVFlowBank::fromJSON(reply)->list().empty());
        EXPECT_EQ(ZAVLoginInfo::fromJSON(reply)->phone(), std::nullopt);
        EXPECT_TRUE(ZAVGetRedPaper::fromJSON(reply)->luckyList().empty());
        EXPECT_EQ(ZAVRedPaper::fromJSON(reply)->lid(), std::nullopt);
    }
}

}
