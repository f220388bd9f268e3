/*
 * Tests the red-packet form screen, reached with a bank of 1000 MB local and 1.5 MB domestic data.
 * The fixture fills the form through its radios and text fields, then reads the service's ledger
 * and bank totals to see what a make changed. Tests cover the segment switch between the form and
 * the list table, the field defaults and typing limits, and the order of the form's checks. They
 * also cover the trade-password step with its request fields, a double confirm, and failed makes
 * that leave the form and the bank as they were.
 */
#include "redpacket/DataGiftViewController.h"

#include "core/model/ZAVFlowType.h"
#include "redpacket/MadeRedPaperViewController.h"
#include "tests/redpacket/PacketScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// 1000 MB of local data and 1.5 MB of domestic data to give.
constexpr long long kLocalKb = 1024000;
// 1.5 MB at 1024 KB per MB is 1536 KB. The 1000 MB local bank is 1000 × 1024 = 1024000 KB.
constexpr long long kDomesticKb = 1536;

class DataGiftViewControllerTest : public PacketScreenTest {
protected:
    // Every test starts from this two-type bank. The limit label reads 1000MB for bdll and 1.5MB
    // for gnll.
    void openForm() { openGifts({ entry("bdll", kLocalKb), entry("gnll", kDomesticKb) }); }

    // The local bank as it stands once a bank reply in flight during a make has landed (the
    // home screen asks for the bank as it shows, just before the form opens).
    bool heldSettlesAt(double kilobytes)
    {
        // Polls until the bdll total equals the expected kilobytes. It returns false if the reply
        // never lands, so callers print the actual total on failure.
        return waitFor([&] { return heldTotal(ZAVFlowType::bdll()) == kilobytes; });
    }

    // Fills the form as the user does: packet kind and data type by their radios, then the typed
    // share count (several shares only) and amount.
    void fill(bool oneShare, bool local, const std::string& count, const std::string& amount)
    {
        // The kind radio comes first because it rewrites the count field. The one-share radio sets
        // "1" and disables the field, and the shares radio empties it and enables it.
        ASSERT_TRUE(screen_.tap(oneShare ? "rbOneShare" : "rbShares"));
        ASSERT_TRUE(screen_.tap(local ? "rbBdll" : "rbGnll"));
        // Lets the radio changes settle before the fields are cleared, so a late reset cannot
        // overwrite the typed text.
        runUntilIdle();
        // With one share, the count field is disabled and keeps its "1", so it is not touched.
        if (!oneShare) {
            ASSERT_TRUE(screen_.clearText("lblRedPaperCount"));
            // An empty count is left cleared, which the "nothing typed" case relies on.
            if (!count.empty()) {
                ASSERT_TRUE(screen_.type("lblRedPaperCount", count));
            }
        }
        // The amount field is always cleared first, so text from the previous case never carries
        // over.
        ASSERT_TRUE(screen_.clearText("lblData"));
        if (!amount.empty()) {
            ASSERT_TRUE(screen_.type("lblData", amount));
        }
    }

    size_t packetsMade()
    {
        // Counts the packets in the ledger. Only a confirmed make with the right password adds
        // one.
        return service_.withState([](ServiceState& state) { return state.ledger().packets().size(); });
    }
};

// Segment 0 shows the form and segments 1 and 2 show the list table. dataType follows the segment
// index.
TEST_F(DataGiftViewControllerTest, TheSegmentsSwitchBetweenTheFormAndTheListTable)
{
    openForm();
    EXPECT_TRUE(formShown());
    EXPECT_EQ(screen_.find<UISegmentedControl>("scType")->selectedSegmentIndex(), 0);
    struct Step {
        long segment;
        bool form;
    } steps[] = { { 1, false }, { 2, false }, { 0, true }, { 2, false } };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.segment);
        tapSegment("scType", step.segment);
        EXPECT_EQ(gifts()->dataType(), step.segment);
        EXPECT_EQ(formShown(), step.form);
        EXPECT_EQ(tableShown(), !step.form);
    }
}

TEST_F(DataGiftViewControllerTest, AStartTabSetAfterThePushShowsThatList)
{
    // Packets from the friend waiting at the login: the grab popup's link to the received list
    // pushes the red-packet screen on the home tab and then picks its start tab.
    for (int packet = 0; packet < 3; ++packet)
        makePacket(kFriend, kMB, 1);
    // Set before login so the grab popup stays on screen for its received-list link to be tapped.
    leavesGrabPopup_ = true;
    logIn();
    ASSERT_TRUE(screen_.tap("ulClickRp"));
    runFor(1);
    auto pushed = gifts();
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->dataType(), DataGiftViewController::ReceivedTab);
    // ReceivedTab is checked as segment 1, so the control and the shown table agree with the tab
    // set after the push.
    EXPECT_EQ(screen_.find<UISegmentedControl>("scType")->selectedSegmentIndex(), 1);
    EXPECT_TRUE(tableShown());
}

TEST_F(DataGiftViewControllerTest, TheFormStartsAtItsDefaultsAndFollowsTheRadios)
{
    openForm();
    EXPECT_EQ(screen_.find<UITextField>("lblRedPaperCount")->text(), "1");
    EXPECT_FALSE(screen_.find<UITextField>("lblRedPaperCount")->isEnabled());
    // The amount label starts at 0MB. The limit label shows the whole local bank, 1024000 KB /
    // 1024 = 1000MB.
    EXPECT_EQ(labelText("lblDataResult"), "支付流量0MB");
    EXPECT_EQ(labelText("lblLimit"), "共计可赠流量1000MB");
    EXPECT_EQ(screen_.find<UIButton>("btnDetail")->titleForState(UIControlStateNormal), "大家有网上!");

    ASSERT_TRUE(screen_.tap("rbShares"));
    ASSERT_TRUE(screen_.tap("rbGnll"));
    runUntilIdle();
    EXPECT_EQ(screen_.find<UITextField>("lblRedPaperCount")->text(), "");
    EXPECT_TRUE(screen_.find<UITextField>("lblRedPaperCount")->isEnabled());
    // The limit follows the type radio: the domestic 1536 KB is shown as 1.5MB.
    EXPECT_EQ(labelText("lblLimit"), "共计可赠流量1.5MB");

    // Typing stops at three shares and six amount characters; a point goes again at once.
    ASSERT_TRUE(screen_.type("lblRedPaperCount", "1234"));
    // "1234" is cut to three characters.
    EXPECT_EQ(screen_.find<UITextField>("lblRedPaperCount")->text(), "123");
    ASSERT_TRUE(screen_.type("lblData", "12."));
    // The field drops the trailing point, but the result label already showed "12." from the typed
    // text.
    EXPECT_EQ(screen_.find<UITextField>("lblData")->text(), "12");
    EXPECT_EQ(labelText("lblDataResult"), "支付流量12.MB");
    ASSERT_TRUE(screen_.type("lblData", "34567"));
    // "12" plus "34567" would be seven characters and stops at six, giving "123456".
    EXPECT_EQ(screen_.find<UITextField>("lblData")->text(), "123456");

    ASSERT_TRUE(screen_.tap("btnDetail"));
    auto sheet = screen_.alert();
    ASSERT_TRUE(sheet);
    // Four messages and a cancel. The chosen message becomes the button's title and is later sent
    // as the request's message field.
    EXPECT_EQ(sheet->buttons, (std::vector<std::string> { "大家有网上!", "只送给颜值最高的你!", "流量刷起来,别怕有我在!",
                                  "有钱任性,上网不愁", "取消" }));
    ASSERT_TRUE(screen_.tapAlertButton(std::string("有钱任性,上网不愁")));
    runUntilIdle();
    EXPECT_EQ(screen_.find<UIButton>("btnDetail")->titleForState(UIControlStateNormal), "有钱任性,上网不愁");
}

TEST_F(DataGiftViewControllerTest, MakeChecksTheFormInOrder)
{
    struct Case {
        const char* name;
        bool oneShare;
        bool local;
        const char* count;
        const char* amount;
        // A nullptr alert means the form passes every check.
        const char* alert;
        // The title is given only for the empty-field alerts. The others expect an empty title,
        // and the passing cases expect none.
        std::optional<std::string> title;
    } cases[] = {
        { "nothing typed", false, true, "", "", "红包个数, 流量不能为空", "错误" },
        { "no amount", true, true, "", "", "流量不能为空", "错误" },
        { "amount 0", true, true, "", "0", "填入流量不正确", "" },
        { "amount 0 weighed before a bad count", false, true, "0", "0", "填入流量不正确", "" },
        { "0 shares", false, true, "0", "100", "红包个数不正确，最多为100个", "" },
        { "101 shares, refused before the amount is weighed", false, true, "101", "2000", "红包个数不正确，最多为100个", "" },
        { "more than the type holds", true, false, "", "10", "流量不足，最多只能送1.5MB", "" },
        { "more than the type holds weighed before the share minimum", true, false, "", "5", "流量不足，最多只能送1.5MB", "" },
        { "a count with a leading zero weighs as its value", false, true, "03", "29", "流量最少应为30MB", "" },
        { "100 shares below ten megabytes each", false, true, "100", "999", "流量最少应为1000MB", "" },
        { "one share below ten megabytes", true, true, "", "9", "流量最少应为10MB", "" },
        { "one share at ten megabytes", true, true, "", "10", nullptr, std::nullopt },
        { "100 shares at ten megabytes each", false, true, "100", "1000", nullptr, std::nullopt },
        { "1 of several shares", false, true, "1", "10", nullptr, std::nullopt },
    };
    // All cases run on one form, and fill resets the fields before each submit.
    openForm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.oneShare, c.local, c.count, c.amount);
        submitExpecting("btnMake", c.alert, c.title);
    }
    // No case confirms a password, so even the passing forms never send make_redpaper.
    EXPECT_EQ(requestCount("make_redpaper"), 0u);
}

// The same form is made twice, first with a wrong password and then with the right one. Only the
// right one reaches the service.
TEST_F(DataGiftViewControllerTest, PaymentWithAWrongThenARightTradePassword)
{
    openForm();
    fill(false, true, "5", "100");
    // rbEven is the radio behind lucky_type "1" in the request below.
    ASSERT_TRUE(screen_.tap("rbEven"));
    ASSERT_TRUE(screen_.tap("btnDetail"));
    ASSERT_TRUE(screen_.tapAlertButton(std::string("只送给颜值最高的你!")));
    ASSERT_TRUE(screen_.tap("btnMake"));
    runFor(1);
    confirmPassword("111111", "make_redpaper");
    // A wrong password leaves the popup open with an error, and neither the bank nor the ledger
    // changes.
    ASSERT_TRUE(popup()) << "a wrong password keeps the popup";
    EXPECT_NE(labelText("lblError"), "");
    EXPECT_EQ(heldTotal(ZAVFlowType::bdll()), kLocalKb);
    EXPECT_EQ(packetsMade(), 0u);

    confirmPassword(kTradePassword, "make_redpaper");
    EXPECT_FALSE(popup());
    auto request = lastRequest("make_redpaper");
    EXPECT_EQ(request.field("lucky_number"), "5");
    // 100 MB × 1024 = 102400 KB.
    EXPECT_EQ(request.field("lucky_balance"), "102400");
    EXPECT_EQ(request.field("flow_type"), "bdll");
    EXPECT_EQ(request.field("message"), "只送给颜值最高的你!");
    EXPECT_EQ(request.field("lucky_type"), "1");
    EXPECT_EQ(packetsMade(), 1u);
    // 1024000 − 102400 = 921600 KB, which is the 900MB the limit label shows later.
    EXPECT_TRUE(heldSettlesAt(kLocalKb - 102400)) << heldTotal(ZAVFlowType::bdll());

    auto made = visible<MadeRedPaperViewController>();
    ASSERT_TRUE(made);
    EXPECT_EQ(labelText("lblRPResult"), "100MB成功装入5个红包");
    // The made screen holds the id the service gave the only packet in the ledger.
    EXPECT_EQ(made->rpInfo()->rpId(), service_.withState([](ServiceState& state) { return state.ledger().packets().front()->id; }));

    // Back on the form: its defaults again, and the lowered giftable amount.
    popVisible();
    EXPECT_EQ(screen_.find<UITextField>("lblRedPaperCount")->text(), "1");
    EXPECT_EQ(screen_.find<UITextField>("lblData")->text(), "");
    EXPECT_EQ(screen_.find<UIButton>("btnDetail")->titleForState(UIControlStateNormal), "大家有网上!");
    // The limit label is read again only on a type change, so it still shows the 1000MB from
    // before the make.
    EXPECT_EQ(labelText("lblLimit"), "共计可赠流量1000MB") << "read again at the next type change only";
    ASSERT_TRUE(screen_.tap("rbGnll"));
    // Going to gnll and back to bdll re-reads the bank, and 921600 KB shows as 900MB.
    ASSERT_TRUE(screen_.tap("rbBdll"));
    EXPECT_EQ(labelText("lblLimit"), "共计可赠流量900MB");
}

TEST_F(DataGiftViewControllerTest, TheCountIsSentAndShownAsTyped)
{
    openForm();
    // "03" passes the minimum because it weighs as 3 shares: 3 × 10 MB = 30 MB, which is not below
    // the 30 typed.
    fill(false, true, "03", "30");
    ASSERT_TRUE(screen_.tap("btnMake"));
    runFor(1);
    confirmPassword(kTradePassword, "make_redpaper");
    // The count goes out as typed, leading zero included, while the service makes three shares
    // from it.
    EXPECT_EQ(lastRequest("make_redpaper").field("lucky_number"), "03");
    ASSERT_TRUE(visible<MadeRedPaperViewController>());
    EXPECT_EQ(visible<MadeRedPaperViewController>()->rpInfo()->count(), "03");
    EXPECT_EQ(labelText("lblRPResult"), "30MB成功装入03个红包");
    EXPECT_EQ(service_.withState([](ServiceState& state) { return state.ledger().packets().front()->shares.size(); }), 3u);
}

TEST_F(DataGiftViewControllerTest, TheChargedAmountIsTheCheckedWholeMegabytes)
{
    openForm();
    fill(true, true, "", "");
    // A pasted fraction keeps one decimal past the digit filter.
    ASSERT_TRUE(screen_.paste("lblData", "10.55"));
    ASSERT_EQ(screen_.find<UITextField>("lblData")->text(), "10.5");
    ASSERT_TRUE(screen_.tap("btnMake"));
    runFor(1);
    confirmPassword(kTradePassword, "make_redpaper");
    // Only whole megabytes are charged: 10.5 becomes 10, and 10 × 1024 = 10240 KB.
    EXPECT_EQ(lastRequest("make_redpaper").field("lucky_balance"), "10240");
    EXPECT_TRUE(heldSettlesAt(kLocalKb - 10240)) << heldTotal(ZAVFlowType::bdll());
    EXPECT_EQ(labelText("lblRPResult"), "10MB成功装入1个红包");
}

TEST_F(DataGiftViewControllerTest, ASecondConfirmWhileTheFirstIsAnsweredMakesNoSecondPacket)
{
    openForm();
    fill(true, true, "", "10");
    ASSERT_TRUE(screen_.tap("btnMake"));
    runFor(1);
    ASSERT_TRUE(screen_.type("tfRealPwd", kTradePassword));
    // The second tap lands while the first request is still unanswered.
    ASSERT_TRUE(screen_.tap("btnSure"));
    ASSERT_TRUE(screen_.tap("btnSure"));
    ASSERT_TRUE(waitFor([&] { return visible<MadeRedPaperViewController>() != nullptr; }));
    runFor(1);
    // Only one request goes out and one packet is made, so the bank drops by a single 10240 KB.
    EXPECT_EQ(requestCount("make_redpaper"), 1u);
    EXPECT_EQ(packetsMade(), 1u);
    EXPECT_TRUE(heldSettlesAt(kLocalKb - 10240)) << heldTotal(ZAVFlowType::bdll());
}

TEST_F(DataGiftViewControllerTest, FailedMakesKeepTheFormAndTheBank)
{
    struct Case {
        const char* name;
        ScriptedReply reply;
        const char* shortMessage;
        const char* alert;
    } cases[] = {
        { "limit reached", ScriptedReply::withStatus(231, "超过限额"), nullptr, "您的赠送次数或赠送额度已达到上限，请择日再送。" },
        { "no connection", ScriptedReply::droppedConnection(), "Could not connect to the server.", nullptr },
        { "other refusal", ScriptedReply::withStatus(214, "帐本余额不足"), "帐本余额不足", nullptr },
    };
    openForm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill(true, true, "", "10");
        ASSERT_TRUE(screen_.tap("btnMake"));
        runFor(1);
        service_.scriptNext("make_redpaper", c.reply);
        // shortMessageOf returns "none" when no short message appears.
        auto message = shortMessageOf([&] { confirmPassword(kTradePassword, "make_redpaper"); });
        EXPECT_EQ(message, c.shortMessage ? c.shortMessage : "none");
        if (c.alert) {
            auto alert = screen_.alert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->message, c.alert);
            ASSERT_TRUE(screen_.tapAlertButton(0));
        }
        // The password popup closes in every failure case, while the scene, the typed amount and
        // the bank stay as they were.
        EXPECT_FALSE(popup());
        EXPECT_EQ(visibleScene(), kGiftScene);
        EXPECT_EQ(screen_.find<UITextField>("lblData")->text(), "10");
        EXPECT_EQ(heldTotal(ZAVFlowType::bdll()), kLocalKb);
        // The short message goes away before the next case.
        runFor(5);
    }
}

}
}
