#include "platform/foundation/Utf16.h"
#include "platform/net/HttpClient.h"
#include "service/lib/EndpointTable.h"
#include "service/lib/RedPacketEndpoints.h"
#include "service/lib/ServiceDigest.h"
#include "service/lib/StandInService.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace kovaline {
namespace {

constexpr const char* kSender = "13300000001";
constexpr const char* kSenderTradePassword = "135790";
constexpr const char* kRecipient = "18900000002";
constexpr const char* kStranger = "18100000003";
// Six extra subscribers added in SetUp; only they race in the race test, while kRecipient may grab
// beforehand.
const std::vector<std::string> kRacers = { "18100000011", "18100000012", "18100000013", "18100000014", "18100000015",
    "18100000016" };
// Bounds a wait for answers that never come; the answers count, not how long they took.
constexpr double kAnswerBoundSeconds = 60;

using Fields = std::map<std::string, std::string>;

// The built-in subscribers, a stranger and six more recipients, against the stand-in service over
// HTTP; each call acts for a subscriber with a session of its own, and several calls can be in
// flight at once.
class RedPacketEndpointsTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The racers and the stranger are added to the built-in seed before the state is built; a
        // seed that fails to load stops the test with its error.
        auto seed = ServiceState::builtInSeed();
        std::vector<std::string> added = kRacers;
        added.push_back(kStranger);
        for (const auto& phone : added)
            seed["subscribers"].push_back({ { "phone", phone }, { "password", "Pass2026" }, { "nickname", phone } });
        std::string error;
        auto state = ServiceState::fromSeed(seed, error);
        ASSERT_TRUE(state) << error;
        service_ = std::make_unique<StandInService>(std::move(*state));
        ASSERT_TRUE(service_->start());
    }

    // The sender's packet of the shares, sent to the phones; its number.
    std::string sendPacket(long long kb, int shares, const std::vector<std::string>& to)
    {
        return service_->withState([&](ServiceState& state) {
            // Charges the sender's gnll bank for the packet; only the phones set as recipients
            // afterwards belong to the packet.
            auto* packet = state.ledger().spendOnPacket(kSender, "gnll", kb, shares, "恭喜发财", 1);
            packet->recipients = to;
            return packet->id;
        });
    }

    // A call of the endpoint for the subscriber, signed as the client signs it: the subscriber's
    // phone goes under both names the endpoints read it by.
    HttpRequest call(const std::string& endpoint, const std::string& phone, Fields fields)
    {
        // One session per phone, opened on first use and reused by every later call for that
        // phone.
        if (!sessions_.contains(phone))
            sessions_[phone] = service_->withState([&](ServiceState& state) { return state.openSession(phone); });
        // map insert leaves any field the caller already set and adds only the missing ones.
        fields.insert({ { "phone", phone }, { "msisdn", phone }, { "event_session", sessions_[phone] }, { "object_id", "PI1" },
            { "object_type", "1" }, { "time", "1797069600000" } });
        // The token is the MD5 of the field values joined in the endpoint table's token order; a
        // name not among the fields is added as empty through operator[] and adds nothing to the
        // joined text.
        std::string signedValues;
        for (const auto& name : endpoints_.find(endpoint)->tokenOrder)
            signedValues += fields[name];
        fields["token"] = ServiceDigest::md5(signedValues);
        return HttpRequest::formPost(service_->baseUrl() + endpoint + "/", HttpFields(fields.begin(), fields.end()));
    }

    HttpRequest grab(const std::string& phone, const std::string& packet)
    {
        return call("rush_red_paper", phone, { { "lucky_pwd", "1" }, { "lucky_serial", packet } });
    }

    HttpRequest details(const std::string& phone, const std::string& packet)
    {
        return call("get_redpaper_detials", phone, { { "lucky_serial", packet } });
    }

    HttpRequest thank(const std::string& phone, const std::string& packet, const std::string& content)
    {
        return call("acknowledge", phone, { { "lucky_serial", packet }, { "content", content } });
    }

    HttpRequest make(const std::string& shares, const std::string& kb, const std::string& message)
    {
        // The trade password is sent as its MD5 digest, not in plain text.
        return call("make_redpaper", kSender, { { "trans_token", ServiceDigest::md5(kSenderTradePassword) }, { "lucky_number", shares },
            { "lucky_balance", kb }, { "flow_type", "gnll" }, { "message", message }, { "lucky_type", "1" } });
    }

    // Sends every request before any answer is read and waits for all of them; their envelopes
    // in the order sent (a transport failure reads as null).
    std::vector<nlohmann::json> atOnce(std::vector<HttpRequest> requests)
    {
        // Shared so the callbacks can still fill their slots; each slot stays empty until its
        // answer or failure arrives, and a failure stores a null json.
        auto answers = std::make_shared<std::vector<std::optional<nlohmann::json>>>(requests.size());
        for (std::size_t index = 0; index < requests.size(); ++index) {
            HttpClient::shared().send(
                std::move(requests[index]), [answers, index](HttpReply&& reply) { (*answers)[index] = std::move(reply.json); },
                [answers, index](const HttpReply&, const HttpError&) { (*answers)[index] = nlohmann::json(); });
        }
        const auto allAnswered = [&] { return std::all_of(answers->begin(), answers->end(), [](const auto& answer) { return answer.has_value(); }); };
        // If the bound passes first, unanswered slots come back as null envelopes through
        // value_or.
        EXPECT_TRUE(runUntil(allAnswered, kAnswerBoundSeconds)) << "every answer of the calls sent at once";
        std::vector<nlohmann::json> envelopes;
        for (const auto& answer : *answers)
            envelopes.push_back(answer.value_or(nlohmann::json()));
        return envelopes;
    }

    nlohmann::json answer(HttpRequest request) { return atOnce({ std::move(request) }).front(); }

    // The envelope's status; -1 for a transport failure.
    static int statusOf(const nlohmann::json& envelope) { return envelope.is_object() ? envelope.value("status", -1) : -1; }

    static long statusCount(const std::vector<nlohmann::json>& envelopes, int status)
    {
        return std::count_if(envelopes.begin(), envelopes.end(), [&](const auto& envelope) { return statusOf(envelope) == status; });
    }

    std::vector<PacketGrab> grabsOf(const std::string& packet)
    {
        return service_->withState([&](ServiceState& state) { return state.ledger().packet(packet)->grabs; });
    }

    long long bankOf(const std::string& phone)
    {
        return service_->withState([&](ServiceState& state) { return state.ledger().bankTotal(phone, "gnll"); });
    }

    std::unique_ptr<StandInService> service_;
    const EndpointTable endpoints_ = EndpointTable::standard();
    std::map<std::string, std::string> sessions_;
};

// The packet numbers follow each other, so a stranger could step through them: the service
// answers a stranger as if the packet did not exist, whatever the packet's state.
TEST_F(RedPacketEndpointsTest, OnlyRecipientsGrabAndOnlyTheSenderAndRecipientsReadTheGrabs)
{
    const auto packet = sendPacket(2048, 2, { kRecipient });
    // The one-share packet is grabbed before the cases run, so reading its grabs has a grab to
    // show.
    const auto grabbed = sendPacket(1024, 1, { kRecipient });
    ASSERT_EQ(answer(grab(kRecipient, grabbed))["status"], 0);
    struct Case {
        const char* name;
        HttpRequest request;
        int status;
    };
    // Order matters: the recipient reads the two-share packet before grabbing it, and the
    // stranger's grab comes before that grab.
    const Case cases[] = {
        { "a stranger grabs", grab(kStranger, packet), 227 },
        { "a stranger reads the grabs", details(kStranger, grabbed), 227 },
        { "a stranger thanks", thank(kStranger, grabbed, "谢谢"), 201 },
        { "no such packet", grab(kRecipient, "999999"), 227 },
        { "the sender reads the grabs", details(kSender, grabbed), 0 },
        { "the recipient reads the grabs", details(kRecipient, grabbed), 0 },
        { "the recipient reads before grabbing", details(kRecipient, packet), 0 },
        { "the recipient grabs", grab(kRecipient, packet), 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto envelope = answer(c.request);
        EXPECT_EQ(envelope["status"], c.status) << envelope.dump();
        if (c.status != 0) {
            // Any refusal, whether for a stranger or a missing packet, must carry no result field.
            EXPECT_FALSE(envelope.contains("result")) << "a refusal tells nothing of the packet";
        }
    }
    const auto grabs = grabsOf(packet);
    ASSERT_EQ(grabs.size(), 1u);
    EXPECT_EQ(grabs.front().phone, kRecipient) << "the stranger's try took no share";
    // Of the 2048 KB in two shares, the test expects 1024 to have gone to the recipient, with the
    // stranger taking nothing.
    EXPECT_EQ(grabs.front().kb, 1024);
    EXPECT_EQ(bankOf(kStranger), 0);
    EXPECT_TRUE(service_->withState([](ServiceState& state) { return state.ledger().account(kStranger).movements.empty(); }));
}

TEST_F(RedPacketEndpointsTest, AMessageOrThanksOverTwoHundredCharactersIsRefusedAndNotKept)
{
    const auto limit = RedPacketEndpoints::kMaxTextLength;
    // limit copies of one character; the assertion below checks they count as exactly limit UTF-16
    // units, so adding one more character goes one over.
    const std::string longest = [&] {
        std::string text;
        for (std::size_t character = 0; character < limit; ++character)
            text += "谢";
        return text;
    }();
    const std::string tooLong = longest + "!";
    ASSERT_EQ(utf16Length(longest), limit);
    const auto packet = sendPacket(1024, 1, { kRecipient });
    ASSERT_EQ(answer(grab(kRecipient, packet))["status"], 0);
    const auto packetsBefore = service_->withState([](ServiceState& state) { return state.ledger().packets().size(); });
    struct Case {
        const char* name;
        HttpRequest request;
        int status;
        const char* message;
    };
    const Case cases[] = {
        { "a message of 200 characters", make("1", "1024", longest), 0, "红包已生成" },
        { "a message of 201 characters", make("1", "1024", tooLong), 201, "红包留言不能超过200个字" },
        { "a megabyte of message", make("1", "1024", std::string(1024 * 1024, 'a')), 201, "红包留言不能超过200个字" },
        { "thanks of 200 characters", thank(kRecipient, packet, longest), 0, "感谢已送达" },
        { "thanks of 201 characters", thank(kRecipient, packet, tooLong), 201, "感谢内容不能超过200个字" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto envelope = answer(c.request);
        EXPECT_EQ(envelope["status"], c.status);
        EXPECT_EQ(envelope["message"], c.message);
    }
    // Only the 200-character make adds a packet; the sender has paid 1024 for the sendPacket
    // packet and 1024 for that make, leaving 300 × 1024 − 2048.
    EXPECT_EQ(service_->withState([](ServiceState& state) { return state.ledger().packets().size(); }), packetsBefore + 1)
        << "only the packet with the shorter message was made";
    EXPECT_EQ(bankOf(kSender), (300 - 2) * 1024) << "and paid for";
    // The stored thanks is the accepted 200-character text; the refused one did not replace it.
    EXPECT_EQ(grabsOf(packet).front().content, longest) << "the thanks kept are the ones accepted";
}

TEST_F(RedPacketEndpointsTest, APacketHoldsAtLeastAKilobyteAShare)
{
    struct Case {
        const char* shares;
        const char* kb;
        int status;
    };
    // Three shares of 2 KB and a hundred of 99 KB fall below a kilobyte a share and are refused;
    // the other two are made and paid: 3 + 100 = 103 KB.
    const Case cases[] = { { "3", "2", 201 }, { "100", "99", 201 }, { "3", "3", 0 }, { "100", "100", 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shares << " shares of " << c.kb << " KB");
        EXPECT_EQ(answer(make(c.shares, c.kb, "恭喜发财"))["status"], c.status);
    }
    EXPECT_EQ(bankOf(kSender), 300 * 1024 - 103) << "only the packets made were paid for";
}

TEST_F(RedPacketEndpointsTest, OneRecipientGrabbingOnePacketManyTimesAtOnceGetsOneShare)
{
    constexpr int kGrabs = 8;
    const auto packet = sendPacket(3072, 3, { kRecipient });
    const auto bankBefore = bankOf(kRecipient);
    std::vector<HttpRequest> grabs;
    for (int index = 0; index < kGrabs; ++index)
        grabs.push_back(grab(kRecipient, packet));
    // Eight grabs by one recipient at once: one succeeds, the other seven get status 217, and the
    // bank rises by the single 1024 KB share.
    const auto envelopes = atOnce(std::move(grabs));
    EXPECT_EQ(statusCount(envelopes, 0), 1);
    EXPECT_EQ(statusCount(envelopes, 217), kGrabs - 1);
    EXPECT_EQ(grabsOf(packet).size(), 1u);
    EXPECT_EQ(bankOf(kRecipient), bankBefore + 1024);
}

// Shares go to one grabber each, as many as the packet has, and add up to it.
TEST_F(RedPacketEndpointsTest, RecipientsRacingForTheSharesLeftWinOneEach)
{
    struct Case {
        const char* name;
        int shares;
        int grabbedBefore;
    };
    // For the last share, two shares with one taken beforehand leave one winner among six racers;
    // for every share, three shares leave three winners.
    const Case cases[] = { { "the last share", 2, 1 }, { "every share", 3, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        constexpr long long kPacketKb = 10;
        auto recipients = kRacers;
        recipients.push_back(kRecipient);
        const auto packet = sendPacket(kPacketKb, c.shares, recipients);
        for (int grabbed = 0; grabbed < c.grabbedBefore; ++grabbed)
            ASSERT_EQ(answer(grab(kRecipient, packet))["status"], 0);
        std::map<std::string, long long> banksBefore;
        std::vector<HttpRequest> grabs;
        for (const auto& racer : kRacers) {
            banksBefore[racer] = bankOf(racer);
            grabs.push_back(grab(racer, packet));
        }
        const auto envelopes = atOnce(std::move(grabs));
        // For example 2 − 1 = 1 winner and 5 losers with status 227, or 3 − 0 = 3 winners and 3
        // losers.
        const long winners = c.shares - c.grabbedBefore;
        EXPECT_EQ(statusCount(envelopes, 0), winners);
        EXPECT_EQ(statusCount(envelopes, 227), static_cast<long>(kRacers.size()) - winners) << "no share left for the others";

        const auto taken = grabsOf(packet);
        ASSERT_EQ(taken.size(), static_cast<std::size_t>(c.shares));
        // All shares are taken, and their amounts sum to the packet's 10 KB.
        EXPECT_EQ(std::accumulate(taken.begin(), taken.end(), 0LL, [](long long sum, const auto& grab) { return sum + grab.kb; }), kPacketKb);
        // Envelopes come back in sending order, so index i is kRacers[i]. A winner must have one
        // grab in the ledger, a bank raised by that share and a matching lucky_amount, while a
        // loser's bank is unchanged.
        for (std::size_t index = 0; index < kRacers.size(); ++index) {
            const auto& racer = kRacers[index];
            const auto won = statusOf(envelopes[index]) == 0;
            const auto share = std::find_if(taken.begin(), taken.end(), [&](const auto& grabbed) { return grabbed.phone == racer; });
            ASSERT_EQ(share != taken.end(), won) << racer;
            EXPECT_EQ(bankOf(racer), banksBefore[racer] + (won ? share->kb : 0)) << racer;
            if (won) {
                EXPECT_EQ(envelopes[index]["result"]["lucky_amount"], share->kb) << racer;
            }
        }
    }
}

}
}
