#include "account/VerityPhonePwdViewController.h"
#include "account/ZAVGestureLockViewController.h"

#include "core/session/PatternStore.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/uikit/UIStoryboard.h"
#include "tests/support/ScreenTest.h"

#include <gtest/gtest.h>

namespace kovaline {
namespace {

// The SMS check before a gesture change, pushed on the settings tab of a logged-in user with a
// stored pattern.
class VerityPhonePwdViewControllerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        logIn();
        // The store is created before save writes the row, and the fixture stops if either step
        // fails.
        ASSERT_TRUE(PatternStore().create());
        ASSERT_TRUE(PatternStore().save(kPhone, "digest"));
        // The tab's navigation controller is kept so that every later push lands on the settings
        // stack.
        settings_ = ZAVPageFlow::sharedPageflow()->tabController()->getNavigationControllerByIndex(3);
        // The tap brings tab 3 on screen so that screen_ finds the controls of the screens pushed
        // onto it.
        ASSERT_TRUE(screen_.tap("tab:3"));
        runFor(1);
    }

    // The verification list, pushed as the settings' segue would: the settings screen refuses
    // that segue, so no tap of the application reaches the list.
    void openList()
    {
        // The push is not animated, so one second of run time is enough for the list to appear.
        ZAVPageFlow::sharedPageflow()->pushViewControllerWithName("VerifyPwdViewController", settings_,
            UIStoryboard::storyboardWithName("Main"), false);
        runFor(1);
    }

    // The SMS check as the list's SMS row opens it through its segue. No screen of the
    // application asks for delete mode: a check for a deletion is made as whoever shows one
    // does, the mode set before its view loads.
    std::shared_ptr<VerityPhonePwdViewController> open(bool deleteMode)
    {
        // Change mode goes through the real path: row 0.1 of the list is the SMS row.
        if (!deleteMode) {
            openList();
            EXPECT_TRUE(screen_.tap("row:0.1"));
            runFor(1);
            EXPECT_EQ(visibleScene(), "VerityPhonePwdViewController");
            return visible<VerityPhonePwdViewController>();
        }
        auto check = std::dynamic_pointer_cast<VerityPhonePwdViewController>(
            UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier("VerityPhonePwdViewController"));
        check->setDeleteMode(deleteMode);
        settings_->pushViewController(check, false);
        runFor(1);
        return check;
    }

    std::string smsCode()
    {
        // Gives an empty string when the service has sent no code to kPhone.
        return service_.withState([](ServiceState& state) { return state.smsCode(kPhone).value_or(""); });
    }

    // Asks for a code, as a user taps the button, and types what arrived.
    void typeSentCode()
    {
        // The code is typed only after the success toast. If the toast does not appear, the ASSERT
        // leaves this helper and the field keeps its text.
        ASSERT_EQ(shortMessageAfter([this] { screen_.tap("btnVCode"); }), "发送成功");
        screen_.type("tfVCode", smsCode());
    }

    void submit()
    {
        ASSERT_TRUE(screen_.tap("btnSure"));
        // Submitting waits until the screen is no longer busy, so the service's reply has been
        // handled before the caller checks alerts or screens.
        ASSERT_TRUE(waitFor([this] { return !isBusy(); }));
        runFor(1);
    }

    std::shared_ptr<ZAVGestureLockViewController> presentedLock() const
    {
        // Gives null when nothing is presented, when the presented controller is not a navigation
        // controller, or when its top is not a lock screen.
        auto navigation = std::dynamic_pointer_cast<UINavigationController>(
            ZAVPageFlow::sharedPageflow()->tabController()->presentedViewController());
        return navigation ? std::dynamic_pointer_cast<ZAVGestureLockViewController>(navigation->topViewController()) : nullptr;
    }

    std::shared_ptr<UINavigationController> settings_;
};

TEST_F(VerityPhonePwdViewControllerTest, DeleteModeNamesItsButtonAndShowsItsNote)
{
    for (bool deleteMode : { false, true }) {
        SCOPED_TRACE(deleteMode);
        auto check = open(deleteMode);
        // Only the button title, the deletion note and the top height depend on the mode. The note
        // adds 70 points to the top (86 against 16).
        EXPECT_EQ(screen_.find<UIButton>("btnSure")->currentTitle(), deleteMode ? "确认删除" : "确认修改");
        EXPECT_EQ(screen_.find("lblDelInfo") != nullptr, deleteMode);
        EXPECT_EQ(check->heightOfTop(), deleteMode ? 86 : 16);
        EXPECT_EQ(screen_.find<UITextField>("tfPhone")->text(), kPhone);
        // The check is popped so the next iteration pushes a fresh one onto the settings stack.
        popVisible();
    }
}

TEST_F(VerityPhonePwdViewControllerTest, FormChecksComeBeforeAnyRequest)
{
    struct Case {
        const char* phone;
        const char* code;
        const char* title;
        const char* message;
    } cases[] = {
        { "", "", "错误", "手机, 验证码不能为空" },
        { "1330000000", "123456", "", "手机号不正确" },
        { "13300000002", "123456", "", "手机号不正确" },
    };
    open(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // type appends to a field's text, as the length test shows, so both fields are cleared
        // before each case.
        screen_.clearText("tfPhone");
        screen_.clearText("tfVCode");
        screen_.type("tfPhone", c.phone);
        screen_.type("tfVCode", c.code);
        ASSERT_TRUE(screen_.tap("btnSure"));
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(screen_.alert()->title.value_or(""), c.title);
        EXPECT_EQ(dismissAlert(), c.message);
    }
    // Submitting a code also goes to getmessagecode, with type 1, so zero requests means each case
    // was refused locally. The third case is 11 digits long but differs from the logged-in phone,
    // and it is still refused.
    EXPECT_EQ(requestCount("getmessagecode"), 0u);
}

TEST_F(VerityPhonePwdViewControllerTest, FieldsTakeElevenAndSixCharacters)
{
    open(false);
    // The phone field already holds kPhone's 11 characters, so the extra "9" is dropped. The code
    // field keeps the first 6 of 7 characters.
    screen_.type("tfPhone", "9");
    screen_.type("tfVCode", "1234567");
    EXPECT_EQ(screen_.find<UITextField>("tfPhone")->text(), kPhone);
    EXPECT_EQ(screen_.find<UITextField>("tfVCode")->text(), "123456");
    ASSERT_TRUE(screen_.clearText("tfVCode"));
    EXPECT_EQ(screen_.find<UITextField>("tfVCode")->text(), "");
}

TEST_F(VerityPhonePwdViewControllerTest, TheCodeButtonSendsToThePhoneAndCountsDown)
{
    open(false);
    screen_.clearText("tfPhone");
    // With an empty phone the button shows an alert and sends nothing.
    ASSERT_TRUE(screen_.tap("btnVCode"));
    EXPECT_EQ(dismissAlert(), "请输入手机号");

    screen_.type("tfPhone", kPhone);
    // A scripted failure gives the failure toast and leaves the button enabled, so the user can
    // ask again.
    service_.scriptNext("getmessagecode", ScriptedReply::withStatus(229, "用户不允许注册"));
    EXPECT_EQ(shortMessageAfter([this] { screen_.tap("btnVCode"); }), "发送失败");
    EXPECT_TRUE(screen_.find<UIButton>("btnVCode")->isEnabled());

    EXPECT_EQ(shortMessageAfter([this] { screen_.tap("btnVCode"); }), "发送成功");
    EXPECT_EQ(lastRequest("getmessagecode").field("type"), "0");
    EXPECT_FALSE(smsCode().empty());
    // After a successful send the button stays disabled for 60 seconds, then comes back with the
    // retry title.
    EXPECT_FALSE(screen_.find<UIButton>("btnVCode")->isEnabled());
    runFor(60);
    EXPECT_TRUE(screen_.find<UIButton>("btnVCode")->isEnabled());
    EXPECT_EQ(screen_.find<UIButton>("btnVCode")->currentTitle(), "重新验证");
}

TEST_F(VerityPhonePwdViewControllerTest, AnAcceptedCodeOpensTheSetScreenAndReturnsToTheRoot)
{
    ASSERT_TRUE(open(false));

    // A code the service does not accept gives an alert, and the check stays on screen.
    screen_.type("tfVCode", "000000");
    submit();
    EXPECT_EQ(dismissAlert(), "验证码不正确");
    EXPECT_EQ(visibleScene(), "VerityPhonePwdViewController");

    screen_.clearText("tfVCode");
    typeSentCode();
    submit();
    // A send carries type "0" and a verification carries type "1", both on getmessagecode.
    EXPECT_EQ(lastRequest("getmessagecode").field("type"), "1");
    auto lock = presentedLock();
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->type(), GestureLockMode::Set);
    // The check and the list are gone from the settings stack, and the lock is presented over the
    // tab controller.
    EXPECT_EQ(settings_->viewControllers().size(), 1u);
    EXPECT_TRUE(PatternStore().hasPattern(kPhone).value_or(false)) << "replaced only when the new one is saved";
}

TEST_F(VerityPhonePwdViewControllerTest, AnAcceptedCodeInDeleteModeRemovesThePattern)
{
    open(true);
    typeSentCode();
    submit();
    // value_or(true) makes a failed lookup count as a pattern still present.
    EXPECT_FALSE(PatternStore().hasPattern(kPhone).value_or(true));
    EXPECT_EQ(settings_->viewControllers().size(), 1u);
    EXPECT_FALSE(presentedLock());
}

TEST_F(VerityPhonePwdViewControllerTest, TheListsFirstRowOpensTheChangeMode)
{
    openList();
    ASSERT_TRUE(screen_.tap("row:0.0"));
    runFor(1);
    auto lock = presentedLock();
    ASSERT_TRUE(lock);
    // The list's first row skips the SMS check and presents the lock directly in Change mode.
    EXPECT_EQ(lock->type(), GestureLockMode::Change);
    EXPECT_EQ(settings_->viewControllers().size(), 1u);
}

}
}
