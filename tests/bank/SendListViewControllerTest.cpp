/*
 * Exercises the recent-recipient picker on the bank tab. Each test logs in and may store users
 * through ApiService::storeUser as the recent list. It then opens the picker with the fixture's
 * helper, which pushes it by hand above the bank summary. The tests read the scene stack: with
 * nobody recent the picker gives way to the full picker, stored users are listed under letter
 * headers with a link to the full picker, and a number the service calls unregistered brings an
 * alert offering registration.
 */
#include "bank/SendListViewController.h"

#include "bank/BankNewViewController.h"
#include "bank/SendListAllViewController.h"
#include "core/api/ApiService.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/uikit/UINavigationController.h"
#include "tests/bank/BankScreenTest.h"
#include "tests/bank/PickerListing.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// The recent-recipient picker of a logged-in user, opened from the main storyboard over the bank
// tab as its storyboard scene is.
class SendListViewControllerTest : public BankScreenTest {
protected:
    void openRecentPicker()
    {
        // No screen of the application opens the recent picker (the give button opens the full one): pushed by hand.
        openBankTab();
        // Index 1 is the navigation of the bank tab that openBankTab just showed, so the picker
        // lands right above the bank summary.
        auto navigation = ZAVPageFlow::sharedPageflow()->tabController()->getNavigationControllerByIndex(1);
        auto picker = UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("SendListViewController");
        ASSERT_TRUE(picker);
        navigation->pushViewController(picker, false);
        // The run lets the pushed picker load; the tests expect an empty recent list to have
        // handed over to the full picker by the end of it.
        runFor(1);
    }
};

TEST_F(SendListViewControllerTest, WithNobodyRecentItGivesWayToTheFullPicker)
{
    logIn();
    openRecentPicker();
    EXPECT_EQ(visibleScene(), "SendListAllViewController");
    EXPECT_EQ(stackScenes().back(), "SendListAllViewController");
    EXPECT_EQ(stackScenes().size(), 2u) << "the full picker took the recent picker's place";
}

TEST_F(SendListViewControllerTest, ListsTheRecentUnderTheirLettersAndLinksToTheFullPicker)
{
    logIn();
    // These are stored Z first but listed A first, so the listing groups users under letter
    // headers, with 张三 under [Z], rather than keeping storage order.
    ApiService::storeUser(registeredUser("张三", "13300000011"));
    ApiService::storeUser(registeredUser("Anna", "13300000014"));
    openRecentPicker();
    ASSERT_EQ(visibleScene(), "SendListViewController");
    EXPECT_EQ(PickerListing::read(screen_), (std::vector<std::string> { "[A]", "Anna 13300000014", "[Z]", "张三 13300000011" }));
    EXPECT_EQ(visible<SendListViewController>()->contactsKeys().size(), 27u) << "no recent section";

    ASSERT_TRUE(screen_.tap("ulvMoreUser"));
    runFor(1);
    EXPECT_EQ(visibleScene(), "SendListAllViewController");
    // A stack of two again means the full picker took the recent picker's place instead of going
    // above it.
    EXPECT_EQ(stackScenes().size(), 2u);
}

TEST_F(SendListViewControllerTest, ANumberOfNobodyRegisteredOffersTheRegistration)
{
    // Each case taps one alert button and expects the stack after it: accepting keeps the picker
    // and adds registration above it, while cancelling leaves only the bank summary.
    struct Case {
        const char* button;
        std::vector<std::string> stack;
    } cases[] = {
        { "好的", { "BankNewViewController", "SendListViewController", "RegisterViewController" } },
        { "取消", { "BankNewViewController" } },
    };
    logIn();
    ApiService::storeUser(registeredUser("张三", "13300000011"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        openRecentPicker();
        // Only the next phone check is scripted, so each case gets the unregistered reply for its
        // own search.
        service_.scriptNext("varify_phone_query", ScriptedReply::withStatus(-209, "用户未注册"));
        screen_.type("sbUser", "18100000099");
        ASSERT_TRUE(screen_.pressReturn("sbUser"));
        ASSERT_TRUE(screen_.tap("btnSendNoUser"));
        ASSERT_TRUE(waitForAlert());
        auto alert = screen_.alert();
        EXPECT_EQ(alert->title, "该用户未注册");
        EXPECT_EQ(alert->message, "马上注册?");
        EXPECT_EQ(alert->buttons, (std::vector<std::string> { "取消", "好的" }));
        ASSERT_TRUE(screen_.tapAlertButton(c.button));
        runFor(1);
        EXPECT_EQ(stackScenes(), c.stack);
        // Goes back to the bank summary so the next case pushes the picker onto the same stack.
        ZAVPageFlow::sharedPageflow()->tabController()->getNavigationControllerByIndex(1)->popToRootViewControllerAnimated(false);
        runFor(1);
    }
}

}
}
