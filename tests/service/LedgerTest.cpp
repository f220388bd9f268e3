/*
 * Checks the service's ledger rules through the client API: how many shares a packet may have,
 * that a sender cannot grab their own packet, the refund of unclaimed shares on expiry, and which
 * bank entries a spend draws first. Helpers wrap the asynchronous calls with await and return the
 * answer's code, message and result. sendPacketToTheFriend makes a packet and then sends it, so a
 * later grab by the friend has shares to take.
 */
#include "core/model/ZAVFlowBank.h"
#include "core/model/ZAVFlowBankDetail.h"
#include "core/model/ZAVFlowType.h"
#include "core/model/ZAVRushResult.h"
#include "core/model/ZAVUser.h"
#include "tests/core/api/ServiceClientTestFixture.h"

namespace kovaline {
namespace {

// The service's rules for spending from a bank and for red packets, as the client meets them.
class LedgerTest : public ServiceClientTest {
protected:
    // Fetches the logged-in user's bank and expects the service to answer with code 200.
    std::shared_ptr<ZAVFlowBank> bank()
    {
        auto answer = await<std::shared_ptr<ZAVFlowBank>>([](auto api, auto handler) { api->get_flowbank(handler); });
        EXPECT_EQ(answer.code, 200);
        return answer.result;
    }

    // A packet of the subscriber's domestic data; its identifier, or the refusal's code.
    Answer<std::optional<std::string>> makePacket(const std::string& shares, const std::string& megabytes)
    {
        return await<std::optional<std::string>>([&](auto api, auto handler) {
            api->make_redpaper(kSubscriberTradePassword, shares, megabytes, "gnll", "恭喜发财", 1, handler);
        });
    }

    std::string sendPacketToTheFriend(const std::string& shares, const std::string& megabytes)
    {
        auto made = makePacket(shares, megabytes);
        EXPECT_EQ(made.code, 1) << made.message.value_or("");
        auto friendUser = std::make_shared<ZAVUser>();
        friendUser->setPhonenumber(kFriendPhone);
        friendUser->setIsRegist(true);
        // If making failed, the empty id is still sent; the expectation above has already reported
        // the failure.
        auto sent = await<std::nullptr_t>([&](auto api, auto handler) { api->send_redpaper(made.result.value_or(""), { friendUser }, handler); });
        EXPECT_EQ(sent.code, 200);
        return made.result.value_or("");
    }

    Answer<std::shared_ptr<ZAVRushResult>> grab(const std::string& packet)
    {
        return await<std::shared_ptr<ZAVRushResult>>([&](auto api, auto handler) { api->rush_red_paper(packet, false, ZAVApi::kGrabPassword, handler); });
    }
};

TEST_F(LedgerTest, APacketHasOneToAHundredShares)
{
    logIn(kSubscriberPhone);
    struct Case {
        const char* shares;
        int32_t code;
    };
    // One and a hundred shares are made; a hundred and one and zero are refused without charge.
    const Case cases[] = { { "1", 1 }, { "100", 1 }, { "101", -201 }, { "0", -201 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shares);
        EXPECT_EQ(makePacket(c.shares, "1").code, c.code);
    }
    // Only the two accepted 1 MB packets are charged: 300 − 2 = 298 MB left.
    EXPECT_EQ(bank()->totalGnll(), (300 - 2) * kMB) << "only the packets made were paid for";
}

TEST_F(LedgerTest, TheSenderCannotGrabTheirOwnPacket)
{
    logIn(kSubscriberPhone);
    const auto packet = sendPacketToTheFriend("2", "2");
    const auto own = grab(packet);
    // The refusal leaves the sender at 298 MB, having paid for the 2 MB packet.
    EXPECT_EQ(own.code, -218);
    EXPECT_EQ(own.message, "不能送红包或流量给自己");
    EXPECT_EQ(bank()->totalGnll(), (300 - 2) * kMB);

    logIn(kFriendPhone);
    EXPECT_EQ(grab(packet).code, 1) << "both shares are still there";
}

TEST_F(LedgerTest, AnExpiredPacketRefundsOnlyTheSharesNobodyGrabbed)
{
    logIn(kSubscriberPhone);
    // A packet of 3 MB in three shares, of which the friend takes 1 MB.
    const auto packet = sendPacketToTheFriend("3", "3");
    logIn(kFriendPhone);
    ASSERT_EQ(grab(packet).code, 1);
    EXPECT_EQ(bank()->totalGnll(), 1 * kMB);

    // Just over a day later the packet no longer accepts grabs; the sender gets back the two
    // unclaimed shares: 300 − 3 + 2 = 299 MB.
    runFor(24 * 3600 + 1);
    EXPECT_EQ(grab(packet).code, -228);
    EXPECT_EQ(bank()->totalGnll(), 1 * kMB) << "the grabbed share stays with the friend";
    logIn(kSubscriberPhone);
    EXPECT_EQ(bank()->totalGnll(), (300 - 1) * kMB);
}

TEST_F(LedgerTest, ASpendTakesTheEntriesThatEndFirst)
{
    // Four bank entries set directly, three of gnll with different end values and one bdll entry
    // that ends earliest of all.
    service.withState([](ServiceState& state) {
        state.ledger().account(kSubscriberPhone).bank = {
            { "gnll", 100 * 1024, 20261201, 20271231, true },
            { "gnll", 50 * 1024, 20261201, 20270131, true },
            { "bdll", 10 * 1024, 20261201, 20261231, true },
            { "gnll", 30 * 1024, 20261201, 20270630, true },
        };
    });
    logIn(kSubscriberPhone);
    // Draws 60 of gnll: the 50 entry ending soonest empties, then 10 comes from the 30 entry,
    // leaving 20, and the 100 entry is untouched.
    auto drawn = await<std::nullptr_t>([](auto api, auto handler) {
        api->flow_extraction(60, ZAVFlowType::gnll(), kSubscriberTradePassword, handler);
    });
    ASSERT_EQ(drawn.code, 1) << drawn.message.value_or("");

    auto after = bank();
    std::vector<std::pair<int64_t, double>> left;
    for (const auto& entry : after->gnllList())
        left.emplace_back(entry->endTime(), entry->flow_number());
    EXPECT_EQ(left, (std::vector<std::pair<int64_t, double>> { { 20270630, 20 * kMB }, { 20271231, 100 * kMB } }));
    EXPECT_EQ(after->totalBdll(), 10 * kMB) << "other types are untouched";
}

}
}
