#include "core/session/HeldBankSpend.h"

#include "core/model/ZAVFlowBank.h"
#include "core/model/ZAVFlowType.h"
#include "tests/support/ScreenTest.h"

namespace kovaline {
namespace {

class HeldBankSpendTest : public ScreenTest {
protected:
    static double heldLocal() { return ZAVContext::sharedContext()->userBank()->totalBdll(); }

    // Asks for the bank as the screens do and waits for the reply to be held.
    void reloadBank()
    {
        auto asked = requestCount("get_flowbank");
        auto held = ZAVContext::sharedContext()->userBank();
        HeldBankSpend::reload();
        ASSERT_TRUE(waitFor([&] {
            return requestCount("get_flowbank") == asked + 1 && ZAVContext::sharedContext()->userBank() != held;
        }));
    }
};

// The service holds the bank unchanged throughout: no spend reaches it here. A spend answered
// over the bank it began with takes its amount off; one answered after a bank reply landed
// meanwhile asks for the bank again instead, since that reply may already count the spend.
TEST_F(HeldBankSpendTest, ASpendTakesItsAmountOffOnlyTheBankItBeganWith)
{
    logIn();
    reloadBank();
    const double held = heldLocal();

    HeldBankSpend unchanged;
    unchanged.succeeded(10240, ZAVFlowType::bdll());
    EXPECT_EQ(heldLocal(), held - 10240);

    reloadBank();
    HeldBankSpend overtaken;
    reloadBank();
    const auto asked = requestCount("get_flowbank");
    overtaken.succeeded(10240, ZAVFlowType::bdll());
    ASSERT_TRUE(waitFor([&] { return requestCount("get_flowbank") == asked + 1; }));
    runFor(1);
    EXPECT_EQ(heldLocal(), held);
}

} // namespace
} // namespace kovaline
