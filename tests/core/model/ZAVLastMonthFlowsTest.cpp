#include "core/model/JsonValue.h"
#include "core/model/ZAVLastMonthFlows.h"

#include <gtest/gtest.h>

namespace {

// Last month's items: two of one type, one without a type text (counted as bdll) and one of an
// unknown type, which counts only in the whole.
const char* kItems = R"([
    {"type": "gnll", "flow_number": "1024", "time": 20261130},
    {"type": "GNLL", "flow_number": 2048},
    {"flow_number": 512},
    {"type": "unknown", "flow_number": 7}
])";

TEST(ZAVLastMonthFlowsTest, SumsTheWholeAndEachType)
{
    ZAVLastMonthFlows flows;
    const auto items = kovaline::JsonValue::records<ZAVLastMonth>(nlohmann::json::parse(kItems));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        flows.setFlows(items);
        EXPECT_EQ(flows.flows().size(), 4u);
        EXPECT_EQ(flows.totalData(), 3591);
        EXPECT_EQ(flows.totalGnll(), 3072);
        EXPECT_EQ(flows.totalBdll(), 512);
        EXPECT_EQ(flows.totalGjll(), 0);
    }
    flows.setFlows({});
    EXPECT_EQ(flows.totalData(), 0);
    EXPECT_EQ(flows.totalGnll(), 0);
}

}
