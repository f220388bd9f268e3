/*
 * Checks TypedAmount's two readings of typed text. decimal takes the leading number after any
 * spaces and gives 0 when no number leads or the value is not finite. cutDecimal drops the
 * fraction toward zero and clamps to the int64_t range. For example, "-3.7" reads -3.7 and -3,
 * "1e400" reads 0, and twenty nines clamp to the maximum.
 */
#include "bank/TypedAmount.h"

#include <gtest/gtest.h>

#include <limits>

namespace kovaline {
namespace {

TEST(TypedAmountTest, ReadsTheLeadingNumberOfTypedText)
{
    struct Case {
        const char* text;
        double decimal;
        int64_t cut;
    } cases[] = {
        { "15", 15, 15 },
        { "15.5", 15.5, 15 },
        { " 12a", 12, 12 },
        { "1a2", 1, 1 },
        { ".5", 0.5, 0 },
        { "-3.7", -3.7, -3 },
        { "+7", 7, 7 },
        { "1e3", 1000, 1000 },
        { "", 0, 0 },
        { "abc", 0, 0 },
        { "\xff" "12", 0, 0 },
        { "inf", 0, 0 },
        { "1e400", 0, 0 },
        { "99999999999999999999", 1e20, std::numeric_limits<int64_t>::max() },
        { "-99999999999999999999", -1e20, std::numeric_limits<int64_t>::min() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(TypedAmount::decimal(c.text), c.decimal);
        EXPECT_EQ(TypedAmount::cutDecimal(c.text), c.cut);
    }
}

}
}
