/*
 * Tests the last-month transfer scene, reached from the usable-data tab after logIn. A tap on the
 * confirm button sends one flowtobank request. Success adds 51200 KB to the ledger's gnll bank
 * total and returns to the usable-data scene. Status 209 offers registration, and other failure
 * statuses show the reply's text and stay.
 */
#include "bank/SaveDataViewController.h"

#include "bank/ValidDataViewController.h"
#include "platform/uikit/UINavigationController.h"
#include "tests/bank/BankScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// The last-month transfer, opened from the usable-data tab by a logged-in user.
class SaveDataViewControllerTest : public BankScreenTest {
protected:
    void openTransfer()
    {
        openUsableDataTab();
        ASSERT_TRUE(screen_.tap("btnSaveData"));
        runFor(1);
        ASSERT_EQ(visibleScene(), "SaveDataViewController");
    }

    // Reads the bank total straight from the service state's ledger, not through the app's
    // screens.
    long long bankTotal(const std::string& type)
    {
        return service_.withState([&](ServiceState& state) { return state.ledger().bankTotal(kPhone, type); });
    }
};

TEST_F(SaveDataViewControllerTest, ConfirmingMovesLastMonthsDataIntoTheBankAndGoesBack)
{
    logIn();
    openTransfer();
    long long before = bankTotal("gnll");
    EXPECT_EQ(shortMessageAfter([this] { EXPECT_TRUE(screen_.tap("btnSure")); }), "转存成功");
    EXPECT_FALSE(isBusy());
    EXPECT_EQ(requestCount("flowtobank"), 1u);
    // 50 × 1024 = 51200 KB, the amount of last month the service moves into the bank.
    EXPECT_EQ(bankTotal("gnll"), before + 50 * 1024);
    runFor(1);
    EXPECT_EQ(visibleScene(), "ValidDataViewController");
}

TEST_F(SaveDataViewControllerTest, AnUnregisteredUserIsOfferedRegistrationOnTheSameStack)
{
    struct Case {
        const char* button;
        std::vector<std::string> stack;
    } cases[] = {
        { "好的", { "ValidDataViewController", "SaveDataViewController", "RegisterViewController" } },
        { "取消", { "ValidDataViewController" } },
    };
    logIn();
    // Accepting pushes registration on the same stack above ValidData and SaveData; cancelling
    // leaves only ValidData.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        openTransfer();
        service_.scriptNext("flowtobank", ScriptedReply::withStatus(209, "用户未注册"));
        ASSERT_TRUE(screen_.tap("btnSure"));
        ASSERT_TRUE(waitForAlert());
        auto alert = *screen_.alert();
        EXPECT_EQ(alert.title, "该用户未注册");
        EXPECT_EQ(alert.message, "马上注册?");
        EXPECT_EQ(alert.buttons, (std::vector<std::string> { "取消", "好的" }));
        EXPECT_FALSE(isBusy());
        ASSERT_TRUE(screen_.tapAlertButton(c.button));
        runFor(1);
        EXPECT_EQ(stackScenes(), c.stack);
        // Popping to the root gives the next case the same starting stack for openTransfer.
        screen_.visibleController()->navigationController()->popToRootViewControllerAnimated(false);
        runFor(1);
    }
}

TEST_F(SaveDataViewControllerTest, OtherFailuresShowTheReplysTextAndStay)
{
    logIn();
    openTransfer();
    // Status 210 is neither success nor the unregistered case, so only the reply's text is shown.
    service_.scriptNext("flowtobank", ScriptedReply::withStatus(210, "流量转出失败"));
    EXPECT_EQ(shortMessageAfter([this] { EXPECT_TRUE(screen_.tap("btnSure")); }), "流量转出失败");
    runFor(1);
    EXPECT_EQ(visibleScene(), "SaveDataViewController");
    EXPECT_FALSE(isBusy());
}

}
}
