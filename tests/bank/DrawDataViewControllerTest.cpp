/*
 * Tests the draw-data screen end to end: each test seeds a bank, opens the screen from the bank
 * summary, fills the type and amount with the taps and typing a user makes, then submits and
 * answers the trade-password popup. The helpers build on one another (openDraw, then fill, then
 * drawWith) and all act on the shared screen_, service_ and session context, so a test that loops
 * over cases reopens the screen at the start of each case. Checks cover the client's own refusals,
 * the fields sent with flow_extraction, the held bank and the service ledger after a draw, and the
 * screen reached after each failure.
 */
#include "bank/DrawDataViewController.h"

#include "account/ForgetPasswordViewController.h"
#include "core/model/ZAVFlowType.h"
#include "tests/bank/BankScreenTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace kovaline {
namespace {

constexpr const char* kDrawScene = "DrawDataViewController";
// The client's text for the service's limit status.
constexpr const char* kLimitText = "您的赠送次数或赠送额度已达到上限，请择日再送。";

// The draw-data screen opened from the bank tab's draw button.
class DrawDataViewControllerTest : public BankScreenTest {
protected:
    // Sets the user's bank and opens the screen from the bank summary, which loads that bank.
    void openDraw(std::vector<BankEntry> entries)
    {
        showBank(std::move(entries));
        // The ASSERTs here only return from this helper; a caller that must stop on them wraps the
        // call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(screen_.tap("btnDrawData"));
        runFor(1);
        ASSERT_EQ(visibleScene(), kDrawScene);
    }

    // Fills the form as the user does: a type from the sheet, the take-all button, typed text.
    void fill(const char* typeTitle, bool takeAll, const std::string& typed)
    {
        // A null title keeps the type the screen chose on opening.
        if (typeTitle) {
            ASSERT_TRUE(screen_.tap("btnType"));
            ASSERT_TRUE(screen_.tapAlertButton(std::string(typeTitle)));
            // Lets the sheet's choice update the type button and the total before anything else is
            // entered.
            runUntilIdle();
        }
        // Take-all runs before the typing, so typed text lands after the filled amount: typing "1"
        // after take-all on 15.5 MB gives "15.51".
        if (takeAll) {
            ASSERT_TRUE(screen_.tap("btnAllData"));
        }
        // Empty text types nothing, so a take-all value stays in the field as it was filled.
        if (!typed.empty()) {
            ASSERT_TRUE(screen_.type("tfDataSize", typed));
        }
    }

    // Fills the form, submits it and answers the popup with the digits; waits for the reply.
    void drawWith(const char* typeTitle, bool takeAll, const std::string& typed, const std::string& digits)
    {
        fill(typeTitle, takeAll, typed);
        ASSERT_TRUE(screen_.tap("btnSubmit"));
        // Gives the password popup time to appear before confirmPassword enters the digits.
        runFor(1);
        confirmPassword(digits, "flow_extraction");
    }

    std::shared_ptr<DrawDataViewController> draw() const { return visible<DrawDataViewController>(); }
};

// The sheet lists bdll's title before gnll's whatever order the bank has, so the button opens on
// bdll although the bank names gnll first.
TEST_F(DrawDataViewControllerTest, ShowsTheFirstTypeOfTheBankAndItsWholeAmount)
{
    openDraw({ entry("gnll", 30720), entry("bdll", 1536, false) });
    EXPECT_EQ(screen_.find<UIButton>("btnType")->titleForState(UIControlStateNormal), "本地流量");
    EXPECT_EQ(labelText("lblTotalData"), "1.5MB") << "the whole amount, not only its giftable part";

    ASSERT_TRUE(screen_.tap("btnType"));
    auto sheet = screen_.alert();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->kind, AlertReading::Kind::ActionSheet);
    EXPECT_EQ(sheet->buttons, (std::vector<std::string> { "本地流量", "国内流量", "取消" }));
    EXPECT_EQ(sheet->cancelButtonIndex, 2);
    ASSERT_TRUE(screen_.tapAlertButton("国内流量"));
    runUntilIdle();
    EXPECT_EQ(screen_.find<UIButton>("btnType")->titleForState(UIControlStateNormal), "国内流量");
    EXPECT_EQ(labelText("lblTotalData"), "30MB");

    // Choosing the type already shown, or cancelling the sheet, must leave both the total and the
    // typed "12" untouched.
    ASSERT_TRUE(screen_.type("tfDataSize", "12"));
    for (const char* button : { "国内流量", "取消" }) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(screen_.tap("btnType"));
        ASSERT_TRUE(screen_.tapAlertButton(std::string(button)));
        runUntilIdle();
        EXPECT_EQ(labelText("lblTotalData"), "30MB");
        EXPECT_EQ(screen_.find<UITextField>("tfDataSize")->text(), "12");
    }
}

// With no entries there is nothing to pick: submitting raises the type alert, its button opens a
// sheet holding only cancel, and cancelling leaves no password popup.
TEST_F(DrawDataViewControllerTest, AnEmptyBankOffersNoTypeAndAsksForOne)
{
    openDraw({});
    EXPECT_EQ(screen_.find<UIButton>("btnType")->titleForState(UIControlStateNormal).value_or(""), "");
    EXPECT_EQ(labelText("lblTotalData"), "0KB");
    ASSERT_TRUE(screen_.type("tfDataSize", "20"));
    ASSERT_TRUE(screen_.tap("btnSubmit"));
    auto alert = screen_.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->kind, AlertReading::Kind::Alert);
    EXPECT_EQ(alert->message, "请选择流量类型");
    EXPECT_EQ(alert->title, "");
    ASSERT_TRUE(screen_.tapAlertButton(0));
    auto sheet = screen_.alert();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->kind, AlertReading::Kind::ActionSheet);
    EXPECT_EQ(sheet->buttons, (std::vector<std::string> { "取消" }));
    ASSERT_TRUE(screen_.tapAlertButton(0));
    runFor(1);
    EXPECT_FALSE(popup());
}

TEST_F(DrawDataViewControllerTest, SubmitChecksTheAmountInOrder)
{
    // 1023.51 MB shown for the whole amount is a little more than the bank holds.
    constexpr long long kJustOver1023AndAHalf = 1048070;
    // Each case gives the bank, an optional type to pick, whether take-all is pressed, the text
    // typed, the text expected in the field, and the alert expected on submit, null when
    // submitting must raise none.
    struct Case {
        const char* name;
        std::vector<BankEntry> bank;
        const char* type;
        bool takeAll;
        const char* typed;
        const char* field;
        const char* alert;
    } cases[] = {
        { "below the minimum", { entry("bdll", 20480) }, nullptr, false, "9.5", "9.5", "最少取出10MB" },
        { "nothing typed", { entry("bdll", 20480) }, nullptr, false, "", "", "最少取出10MB" },
        { "not a number", { entry("bdll", 20480) }, nullptr, false, "abc", "abc", "最少取出10MB" },
        { "the minimum", { entry("bdll", 20480) }, nullptr, false, "10", "10", nullptr },
        { "the whole amount", { entry("bdll", 20480) }, nullptr, false, "20", "20", nullptr },
        { "over the whole amount", { entry("bdll", 20480) }, nullptr, false, "21", "21", "流量超过最大值" },
        { "a seventh character is refused", { entry("bdll", 20480) }, nullptr, false, "1234567", "123456", "流量超过最大值" },
        { "the chosen type's amount", { entry("bdll", 20480), entry("gnll", 10240) }, "国内流量", false, "11", "11", "流量超过最大值" },
        { "take all below the minimum", { entry("bdll", 1536) }, nullptr, true, "", "1.5", "最少取出10MB" },
        { "take all skips the maximum", { entry("bdll", kJustOver1023AndAHalf) }, nullptr, true, "", "1023.51", nullptr },
        { "an edit after take all", { entry("bdll", 15872) }, nullptr, true, "1", "15.51", "流量超过最大值" },
        { "a refused edit after take all", { entry("bdll", kJustOver1023AndAHalf) }, nullptr, true, "1", "1023.51", "流量超过最大值" },
        { "a type change after take all", { entry("bdll", 15872), entry("gnll", 10240) }, "国内流量", true, "", "15.5",
            "流量超过最大值" },
    };
    // Amounts are held in KB and shown in MB. 20480 KB is 20 MB, so "21" is over and "10" is the
    // minimum. 15872 KB fills "15.5", and a typed "1" makes "15.51", above it. 1536 KB fills
    // "1.5", below the minimum. 1048070 KB is about 1023.506 MB, so the filled "1023.51" passes
    // although it exceeds the bank. The field keeps six characters.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A helper that failed ends the test here, before anything reads what it left undone.
        ASSERT_NO_FATAL_FAILURE(openDraw(c.bank));
        // fill picks the type before pressing take-all, so a case needing take-all first is split
        // into two calls; 15.5 MB taken from bdll then stays in the field against gnll's 10 MB.
        if (c.type && c.takeAll) {
            ASSERT_NO_FATAL_FAILURE(fill(nullptr, true, ""));
            ASSERT_NO_FATAL_FAILURE(fill(c.type, false, c.typed));
        } else {
            ASSERT_NO_FATAL_FAILURE(fill(c.type, c.takeAll, c.typed));
        }
        auto field = screen_.find<UITextField>("tfDataSize");
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text(), c.field);
        ASSERT_NO_FATAL_FAILURE(submitExpecting("btnSubmit", c.alert, std::string()));
    }
    // No case gets past the password popup, so the service never receives a draw.
    EXPECT_EQ(requestCount("flow_extraction"), 0u);
}

// A wrong password must keep the popup with an error and leave the held bank untouched; the right
// one then sends the draw. Amounts travel in KB: "15" and "0.15e2" both parse to 15 MB, sent as
// 15360, which leaves 20480 - 15360 = 5120. Take-all sends "0".
TEST_F(DrawDataViewControllerTest, ARightPasswordDrawsAndLowersTheHeldBank)
{
    struct Case {
        const char* name;
        bool takeAll;
        const char* typed;
        const char* balanceSent;
        double heldAfter;
    } cases[] = {
        { "typed megabytes", false, "15", "15360", 20480 - 15360 },
        { "megabytes written with an exponent", false, "0.15e2", "15360", 20480 - 15360 },
        // The service draws the whole amount, 15.5 MB, and the held bank follows it.
        { "take all", true, "", "0", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen opens on bdll although gnll is listed first; 15872 KB, or 15.5 MB, is used
        // for the take-all case.
        openDraw({ entry("gnll", 30720), entry("bdll", c.takeAll ? 15872 : 20480) });
        drawWith(nullptr, c.takeAll, c.typed, "111111");
        ASSERT_TRUE(popup()) << "a wrong password keeps the popup";
        EXPECT_NE(labelText("lblError"), "");
        EXPECT_FALSE(screen_.alert());
        EXPECT_EQ(heldTotal(ZAVFlowType::bdll()), c.takeAll ? 15872 : 20480);

        confirmPassword(kTradePassword, "flow_extraction");
        EXPECT_FALSE(popup());
        EXPECT_EQ(ZAVContext::sharedContext()->tpwdErrorTimes(), 0);
        auto request = lastRequest("flow_extraction");
        EXPECT_EQ(request.field("balance"), c.balanceSent);
        EXPECT_EQ(request.field("type"), "bdll");
        EXPECT_EQ(heldTotal(ZAVFlowType::bdll()), c.heldAfter);
        EXPECT_EQ(heldTotal(ZAVFlowType::gnll()), 30720);
        auto alert = screen_.alert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->message, "成功取出本地流量流量15MB");
        EXPECT_EQ(alert->title, "");
        ASSERT_TRUE(screen_.tapAlertButton(0));
        runFor(1);
        EXPECT_EQ(visibleScene(), "BankNewViewController");
        // The service's own ledger must agree with the held bank once the summary is back.
        EXPECT_EQ(service_.withState([](ServiceState& state) { return state.ledger().bankTotal(kPhone, "bdll"); }), c.heldAfter);
    }
}

// Confirming twice must still send one draw. 12 MB is 12288 KB, which leaves 8192 KB; the summary
// shows this as 8 MB without asking the service for the bank again.
TEST_F(DrawDataViewControllerTest, OneConfirmationDrawsOnceAndTheSummaryShowsWhatIsLeft)
{
    openDraw({ entry("bdll", 20480), entry("gnll", 10240) });
    size_t banksAsked = requestCount("get_flowbank");
    fill(nullptr, false, "12");
    ASSERT_TRUE(screen_.tap("btnSubmit"));
    runFor(1);
    confirmTwice(kTradePassword, "flow_extraction");
    EXPECT_EQ(requestCount("flow_extraction"), 1u);
    EXPECT_EQ(service_.withState([](ServiceState& state) { return state.ledger().bankTotal(kPhone, "bdll"); }), 20480 - 12288);
    EXPECT_EQ(heldTotal(ZAVFlowType::bdll()), 20480 - 12288);
    EXPECT_EQ(dismissAlert(), "成功取出本地流量流量12MB");
    runFor(1);
    ASSERT_EQ(visibleScene(), "BankNewViewController");
    EXPECT_EQ(drawnTexts(*screen_.find("rtBdll")), (std::vector<std::string> { "8", "MB" }));
    EXPECT_EQ(labelText("lblBdllValid"), "可用于赠送8MB");
    EXPECT_EQ(requestCount("get_flowbank"), banksAsked) << "shown from the held bank";
}

// Two bdll entries of 20480 KB each, one of them marked false: take-all sends "0" and draws 40 MB
// in all. Afterwards the giftable amount and the total both read zero, not below it.
TEST_F(DrawDataViewControllerTest, TakingAllOfAPartlyGiftableTypeLeavesNothingToGiveNotLess)
{
    openDraw({ entry("bdll", 20480), entry("bdll", 20480, false) });
    drawWith(nullptr, true, "", kTradePassword);
    EXPECT_EQ(lastRequest("flow_extraction").field("balance"), "0");
    EXPECT_EQ(dismissAlert(), "成功取出本地流量流量40MB");
    runFor(1);
    ASSERT_EQ(visibleScene(), "BankNewViewController");
    EXPECT_EQ(ZAVContext::sharedContext()->userBank()->presentBdll(), 0);
    EXPECT_EQ(ZAVContext::sharedContext()->userBank()->totalData(), 0);
    EXPECT_EQ(labelText("lblBdllValid"), "可用于赠送0KB");
    EXPECT_EQ(drawnTexts(*screen_.find("rtBdll")), (std::vector<std::string> { "0", "KB" }));
}

// Each scripted reply refuses the draw. Whatever the reply, the held bank keeps its 20480 KB, the
// popup and its password field are gone, and the screen ends on sceneAfter. Only the
// not-registered reply brings a titled alert with a choice.
TEST_F(DrawDataViewControllerTest, FailedDrawsLeaveTheBankAsItWas)
{
    struct Case {
        const char* name;
        ScriptedReply reply;
        const char* shortMessage;
        const char* alert;
        const char* button;
        const char* sceneAfter;
    } cases[] = {
        { "not registered, declined", ScriptedReply::withStatus(209, "用户未注册"), nullptr, "马上注册?", "取消",
            "BankNewViewController" },
        { "not registered, accepted", ScriptedReply::withStatus(209, "用户未注册"), nullptr, "马上注册?", "好的",
            "RegisterViewController" },
        { "limit reached", ScriptedReply::withStatus(231, "超过限额"), kLimitText, kLimitText, nullptr, kDrawScene },
        { "no connection", ScriptedReply::droppedConnection(), "Could not connect to the server.", nullptr, nullptr, kDrawScene },
        { "other refusal", ScriptedReply::withStatus(214, "帐本余额不足"), "帐本余额不足", nullptr, nullptr, kDrawScene },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openDraw({ entry("bdll", 20480) });
        service_.scriptNext("flow_extraction", c.reply);
        auto message = shortMessageOf([&] { drawWith(nullptr, false, "12", kTradePassword); });
        // The not-registered cases show no short message and are compared with "none".
        EXPECT_EQ(message, c.shortMessage ? c.shortMessage : "none");
        EXPECT_EQ(heldTotal(ZAVFlowType::bdll()), 20480);
        if (c.alert) {
            auto alert = screen_.alert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->message, c.alert);
            EXPECT_EQ(alert->title, c.button ? std::optional<std::string>("该用户未注册") : std::nullopt);
            if (c.button) {
                // The password popup stays under the registration offer until the offer is
                // answered.
                EXPECT_TRUE(popup()) << "the popup waits under the offer";
            }
            ASSERT_TRUE(c.button ? screen_.tapAlertButton(std::string(c.button)) : screen_.tapAlertButton(0));
            runFor(1);
        }
        EXPECT_FALSE(popup());
        EXPECT_FALSE(screen_.find("tfRealPwd"));
        EXPECT_EQ(visibleScene(), c.sceneAfter);
        // The register screen reached by accepting the offer is popped before the next case.
        if (visibleScene() != kDrawScene && visibleScene() != "BankNewViewController")
            popVisible();
    }
}

// The forgotten-password link closes the popup and opens the reset screen in its trade-password
// mode.
TEST_F(DrawDataViewControllerTest, ForgottenPasswordOpensTheTradePasswordReset)
{
    openDraw({ entry("bdll", 20480) });
    fill(nullptr, false, "12");
    ASSERT_TRUE(screen_.tap("btnSubmit"));
    runFor(1);
    ASSERT_TRUE(popup());
    ASSERT_TRUE(screen_.tap("ulvForgetPwd"));
    runFor(1);
    EXPECT_FALSE(popup());
    auto forget = visible<ForgetPasswordViewController>();
    ASSERT_TRUE(forget);
    EXPECT_EQ(forget->type(), ForgetPasswordViewController::TradePassword);
}

// After an SMS login the session lacks the user password, so submitting must send the user to log
// in again before any draw request is made.
TEST_F(DrawDataViewControllerTest, ALoginWithoutTheUserPasswordIsAskedToLogInAgain)
{
    openDraw({ entry("bdll", 20480) });
    // The session ends while the screen waits on the bank tab; the next login is by SMS.
    ZAVPageFlow::sharedPageflow()->logoutFlow();
    closePresented();
    logInWithRandomPassword();
    // The bank tab's stack still holds the draw screen, so returning to the tab shows it again.
    ASSERT_TRUE(screen_.tap("tab:1"));
    runFor(1);
    ASSERT_EQ(visibleScene(), kDrawScene);
    fill(nullptr, false, "12");
    ASSERT_TRUE(screen_.tap("btnSubmit"));
    runFor(1);
    EXPECT_EQ(dismissAlert(), "请使用用户密码重新登录");
    EXPECT_EQ(visibleScene(), "LoginViewController");
    EXPECT_FALSE(popup());
    EXPECT_EQ(requestCount("flow_extraction"), 0u);
}

}
}
