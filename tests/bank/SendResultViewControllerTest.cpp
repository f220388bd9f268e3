#include "bank/SendResultViewController.h"

#include "bank/DataRecordViewController.h"
#include "platform/kits/ImageLoader.h"
#include "service/lib/Ledger.h"
#include "tests/bank/BankScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

constexpr const char* kResultFriendPhone = "18900000002";
constexpr const char* kHead = "pictures/lin.png";

// The result screen as the records list opens it: a movement of the user's ledger tapped on its
// segment, handed over without a user.
class SendResultViewControllerTest : public BankScreenTest {
protected:
    // Records the movement as the newest of the user's and opens its result from the records of
    // its segment, which the bank summary's total opens.
    void openResult(const FlowMovement& movement)
    {
        service_.withState([&](ServiceState& state) { state.ledger().record(kPhone, movement); });
        showTab(1);
        ASSERT_TRUE(screen_.tap(movement.received ? "rtTotalGetDataButton" : "rtTotalSendDataButton"));
        runFor(1);
        settle();
        ASSERT_TRUE(visible<DataRecordViewController>());
        ASSERT_TRUE(screen_.tap("row:0.0"));
        runFor(1);
    }

    std::shared_ptr<SURichTextView> rich(const std::string& identifier) const { return screen_.find<SURichTextView>(identifier); }
};

TEST_F(SendResultViewControllerTest, ARecordOfTheListShowsTheOtherPartyFromTheRecord)
{
    struct Case {
        const char* name;
        int32_t kind;
        bool isSend;
        const char* title;
        bool sendTitleShown;
        const char* line;
        std::vector<std::string> bold;
    } cases[] = {
        { "received, described", 5, false, "收到流量", false, "收到小林赠送的1.5MB流量", { "小林" } },
        { "received, not described", 3, false, "收到流量", false, "收到小林赠送的流量", { "小林" } },
        { "sent, described", 10, true, "送出流量", false, "给小林赠送1.5MB流量", {} },
        { "sent, not described", 3, true, "送出流量", true, "小林(18900000002)", {} },
    };
    showBank({ entry("bdll", 20480) });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openResult({ c.kind, !c.isSend, "bdll", 1536, 20480, kResultFriendPhone, "小林", kHead, "送你的", "2026-12-01" });
        auto result = visible<SendResultViewController>();
        ASSERT_TRUE(result);
        ASSERT_EQ(visibleScene(), "SendResultViewController");
        EXPECT_EQ(result->title(), c.title);
        EXPECT_EQ(screen_.find("lblSendTitle") != nullptr, c.sendTitleShown);
        EXPECT_EQ(rich("rtSendTo")->text(), c.line);
        EXPECT_EQ(rich("rtSendTo")->boldTextArray(), c.bold);
        EXPECT_EQ(rich("rfDesc")->text(), "1.5MB(本地流量)");
        EXPECT_EQ(rich("rfDesc")->boldTextArray(), (std::vector<std::string> { "1.5MB" }));
        EXPECT_EQ(labelText("lblDesc"), "送你的");
        // The other party's picture comes from the record, a picture of the service.
        auto other = screen_.find<UIImageView>(c.isSend ? "imgTo" : "imgFrom");
        EXPECT_EQ(ImageLoader::imageURL(*other), service_.baseUrl() + kHead);
    }
}

}
}
