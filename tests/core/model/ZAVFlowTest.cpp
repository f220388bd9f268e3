/*
 * Checks how an amount in KB is scaled to KB, MB or GB and shown with at most one decimal place.
 */
#include "core/model/ZAVFlow.h"

#include <gtest/gtest.h>

namespace {

TEST(ZAVFlowTest, ScalesAndShowsAmounts)
{
    struct Case {
        double kFlow;
        const char* text;
        const char* unit;
    };
    // The unit is picked from the raw KB before rounding. 1048575 KB is just under 1 GB, so it
    // stays in MB and shows as 1024MB. Negative amounts stay in KB.
    const Case cases[] = {
        { 0, "0KB", "KB" },
        { 1023, "1023KB", "KB" },
        { 1024, "1MB", "MB" },
        { 1536, "1.5MB", "MB" },
        { 1126.4, "1.1MB", "MB" },
        { 1048576, "1GB", "GB" },
        { 1048575, "1024MB", "MB" },
        { 3221225472.0, "3072GB", "GB" },
        { 0.004, "0KB", "KB" },
        { -2048, "-2048KB", "KB" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kFlow);
        const auto flow = ZAVFlow::getFlowWithKFlow(c.kFlow);
        EXPECT_EQ(flow.description(), c.text);
        EXPECT_EQ(flow.unit(), c.unit);
    }
    EXPECT_DOUBLE_EQ(ZAVFlow(1536).flow(), 1.5);
}

}
