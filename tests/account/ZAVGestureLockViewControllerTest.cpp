/*
 * Tests the gesture lock screen in every mode: unlock, set (after registration or after a
 * forgotten pattern), change and delete, along with its help, error panel and back button. The
 * fixture creates the pattern store and logs in. show presents the screen through the page flow,
 * draw drags one finger through the pad at node()'s centres, and store and stored write and read
 * the MD5 digest of a pattern's node digits for kPhone. alertTitle closes any alert so the next
 * drawing can go ahead. GestureRelockTest instead launches the whole application with AppDelegate
 * and checks that more than 60 seconds in the background bring back the unlock screen.
 */
#include "account/LoginViewController.h"
#include "account/ZAVGestureLockViewController.h"

#include "core/shell/AppDelegate.h"
#include "core/session/PatternStore.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/uikit/UIWebView.h"
#include "shared_utils/foundation/NSString+SUStringCategory.h"
#include "tests/support/ScreenTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace kovaline {
namespace {

using enum GestureLockMode;

// The centre of node i of the lock screen's pad, in the pad's coordinates.
CGPoint node(int index)
{
    // Three columns 96 points apart from x 64, and three rows 91 points apart from y 59. For
    // example, node 4 is (160, 150) and node 8 is (256, 241).
    return CGPointMake(64 + 96 * (index % 3), 59 + 91 * (index / 3));
}

// The lock screen over the main screen of a logged-in user, with the pattern database of a fresh
// home folder.
class ZAVGestureLockViewControllerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        ASSERT_TRUE(PatternStore().create());
        logIn();
    }

    // The pattern drawn by one finger over the nodes, in order.
    void draw(std::initializer_list<int> nodes)
    {
        std::vector<CGPoint> points;
        for (int index : nodes)
            points.push_back(node(index));
        // The drag fails when lockView is not on screen. runUntilIdle lets the screen's reaction
        // (tip, alert, save, dismissal) finish before the checks.
        ASSERT_TRUE(screen_.drag("lockView", points));
        runUntilIdle();
    }

    // The digest stored for the phone; none without a row.
    static std::optional<std::string> stored(const std::string& phone = kPhone) { return PatternStore().digest(phone); }
    static void store(const std::string& pattern)
    {
        // The digest is the MD5 of the drawn node digits: drawing 0, 1, 2, 4 matches
        // store("0124").
        ASSERT_TRUE(PatternStore().save(kPhone, SUStringCategory::md5(pattern)));
    }

    void show(GestureLockMode mode)
    {
        // The lock is presented over the tab controller, and the ASSERT stops the caller if it did
        // not appear.
        ZAVPageFlow::sharedPageflow()->showPatternLockWithType(mode);
        runFor(1);
        ASSERT_TRUE(lock());
    }

    std::shared_ptr<ZAVGestureLockViewController> lock() const { return visible<ZAVGestureLockViewController>(); }
    // "closed" tells a missing lock screen apart from one with an empty title.
    std::string title() const { return lock() ? lock()->title().value_or("") : "closed"; }
    bool isShown(const std::string& identifier) const { return screen_.find(identifier) != nullptr; }
    // Only a presented controller counts, so a lock pushed onto a tab's stack is not seen here.
    bool isClosed() const { return !ZAVPageFlow::sharedPageflow()->tabController()->presentedViewController(); }

    // The title of the alert on screen, closed with its button; "none" when there is none.
    std::string alertTitle()
    {
        auto alert = screen_.alert();
        if (!alert)
            return "none";
        // The title is read from the alert captured before the tap, because the tap takes the
        // alert off screen.
        screen_.tapAlertButton(0);
        runUntilIdle();
        return alert->title.value_or("");
    }
};

TEST_F(ZAVGestureLockViewControllerTest, EachModeShowsItsTitlePromptsAndControls)
{
    struct Case {
        GestureLockMode mode;
        const char* title;
        const char* tip;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    } cases[] = {
        { Unlock, "解锁", "请绘制手势密码", { "forgetButton" }, { "btnHelp", "btnSkip", "errorView", "wvHelp", "btnExitHelp" } },
        { SetAfterRegistration, "设计手势", "注册成功", { "btnHelp", "btnSkip" }, { "forgetButton", "errorView", "wvHelp" } },
        { Set, "设计手势", "为便于您登录，请绘制新的手势密码。", { "btnHelp", "btnSkip" }, { "forgetButton", "errorView" } },
        { Change, "重置手势", "请输入您现在的手势密码", { "btnHelp", "btnSkip" }, { "forgetButton", "errorView" } },
        { Delete, "删除手势", "请输入原来的手势密码", { "backButtonItem" }, { "forgetButton", "btnHelp", "btnSkip", "errorView" } },
        { static_cast<GestureLockMode>(7), "解锁", "请绘制手势密码", { "forgetButton" }, { "btnHelp", "btnSkip" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        show(c.mode);
        EXPECT_EQ(title(), c.title);
        EXPECT_EQ(labelText("tipLabel"), c.tip);
        for (const auto& identifier : c.shown)
            EXPECT_TRUE(isShown(identifier)) << identifier;
        for (const auto& identifier : c.hidden)
            EXPECT_FALSE(isShown(identifier)) << identifier;
        if (c.mode == SetAfterRegistration) {
            // The description after registration carries the logged-in phone, kPhone.
            EXPECT_EQ(labelText("lblDesc"), "13300000001已成为Kovaline用户，为便于您登录，请绘制新的手势密码。");
        }
        // Each case closes its lock so the next show presents a new screen.
        closePresented();
    }
}

TEST_F(ZAVGestureLockViewControllerTest, SettingTakesTheSamePatternTwiceAndStoresItsDigest)
{
    // The flag starts off so the test can see the save turn it on.
    ZAVContext::sharedContext()->setLocalEnableGesture(false);
    ZAVPageFlow::sharedPageflow()->showSetGesture(true);
    runFor(1);
    draw({ 0, 1, 2 });
    EXPECT_EQ(labelText("tipLabel"), "请最少连接4个点");
    // A three-node drawing is refused before it counts, so setCount stays 0 and nothing is stored.
    EXPECT_EQ(lock()->setCount(), 0);

    draw({ 0, 1, 2, 4 });
    EXPECT_EQ(title(), "确认手势");
    EXPECT_EQ(labelText("tipLabel"), "请再绘一次手势");
    EXPECT_FALSE(isShown("btnSkip"));
    EXPECT_FALSE(stored());

    // A matching second drawing stores the digest, sets both context flags and dismisses the lock.
    draw({ 0, 1, 2, 4 });
    runFor(1);
    EXPECT_EQ(stored(), SUStringCategory::md5("0124"));
    EXPECT_TRUE(ZAVContext::sharedContext()->localEnableGesture());
    EXPECT_TRUE(ZAVContext::sharedContext()->hasPatternPwd());
    EXPECT_TRUE(isClosed());
}

TEST_F(ZAVGestureLockViewControllerTest, MismatchedConfirmationsLeadToTheErrorPanelAndRetryStartsOver)
{
    ZAVPageFlow::sharedPageflow()->showSetGesture(true);
    runFor(1);
    draw({ 0, 1, 2, 4 });
    draw({ 6, 7, 8, 4 });
    EXPECT_EQ(labelText("tipLabel"), "两次密码设置不正确,请重新设置密码");
    // After a mismatch the pad is reset, so the next drawing starts from no selected nodes.
    EXPECT_TRUE(lock()->outlets().lockView.lock()->selectedButtons().empty()) << "the drawing disappears";
    draw({ 3, 4, 5, 8 });
    EXPECT_EQ(labelText("tipLabel"), "两次密码设置不正确,请重新设置密码");
    EXPECT_FALSE(isShown("errorView"));

    // Two mismatched confirmations only repeat the tip. The next drawing opens the error panel,
    // which brings the skip button back and stores nothing.
    draw({ 0, 1, 2, 4 });
    EXPECT_TRUE(isShown("errorView")) << "the fourth drawing is not compared";
    EXPECT_TRUE(isShown("btnSkip"));
    EXPECT_FALSE(stored());
    ASSERT_TRUE(screen_.tap("ulErrorDesc"));
    runUntilIdle();
    EXPECT_TRUE(isShown("wvHelp")) << "the panel's help link";
    ASSERT_TRUE(screen_.tap("btnExitHelp"));
    runUntilIdle();

    // Retry closes the panel and returns to the first drawing's title and tip. The drawing after
    // it again counts as the first.
    ASSERT_TRUE(screen_.tap("suRetry"));
    runUntilIdle();
    EXPECT_FALSE(isShown("errorView"));
    EXPECT_EQ(title(), "设计手势");
    EXPECT_EQ(labelText("tipLabel"), "为便于您登录，请绘制新的手势密码。");
    draw({ 2, 5, 8, 7 });
    EXPECT_EQ(title(), "确认手势") << "again a first drawing";
    draw({ 0, 3, 6, 7 });
    draw({ 2, 5, 8, 7 });
    runFor(1);
    EXPECT_EQ(stored(), SUStringCategory::md5("2587")) << "the second confirmation may still match";
    EXPECT_TRUE(isClosed());
}

TEST_F(ZAVGestureLockViewControllerTest, ChangingAsksForTheOldPatternFirst)
{
    store("0124");
    ZAVPageFlow::sharedPageflow()->showSetGesture(false);
    runFor(1);
    // In change mode the first drawings are compared with the stored digest, and a wrong one keeps
    // setCount at 0.
    draw({ 8, 7, 6, 3 });
    EXPECT_EQ(alertTitle(), "手势不正确");
    EXPECT_EQ(lock()->setCount(), 0);
    draw({ 8, 7, 6, 3 });
    EXPECT_EQ(alertTitle(), "手势不正确") << "still taken as the old pattern";

    // Only the old pattern's match moves on to drawing the new one twice.
    EXPECT_EQ(shortMessageAfter([this] { draw({ 0, 1, 2, 4 }); }), "旧密码验证通过");
    EXPECT_EQ(title(), "请输入新手势密码");
    EXPECT_EQ(labelText("tipLabel"), "请输入新手势密码");
    draw({ 3, 4, 5, 8 });
    EXPECT_EQ(title(), "确认手势");
    draw({ 3, 4, 5, 8 });
    runFor(1);
    EXPECT_EQ(stored(), SUStringCategory::md5("3458"));
    EXPECT_TRUE(isClosed());
}

TEST_F(ZAVGestureLockViewControllerTest, UnlockingTakesOnlyTheStoredPattern)
{
    store("0124");
    show(Unlock);
    // Drawings of fewer than four nodes are not compared, so no alert appears.
    draw({ 0, 1, 2 });
    EXPECT_EQ(labelText("tipLabel"), "请最少连接4个点");
    EXPECT_EQ(alertTitle(), "none") << "not compared";
    draw({ 0, 1, 2, 5 });
    EXPECT_EQ(alertTitle(), "手势不正确");
    EXPECT_FALSE(isClosed());
    draw({ 0, 1, 2, 5 });
    EXPECT_EQ(alertTitle(), "手势不正确") << "no limit on tries";
    draw({ 0, 1, 2, 4 });
    runFor(1);
    EXPECT_TRUE(isClosed());
    // Unlocking leaves the stored digest as it was.
    EXPECT_EQ(stored(), SUStringCategory::md5("0124"));
}

TEST_F(ZAVGestureLockViewControllerTest, DeletingRemovesTheRowAfterTheRightPattern)
{
    store("0124");
    show(Delete);
    // A wrong pattern leaves the row in place. The right one removes it, shows the success alert,
    // closes the lock and clears hasPatternPwd.
    draw({ 4, 5, 8, 7 });
    EXPECT_EQ(alertTitle(), "手势不正确");
    EXPECT_TRUE(stored());
    draw({ 0, 1, 2, 4 });
    runFor(1);
    EXPECT_EQ(alertTitle(), "手势密码删除成功！");
    EXPECT_FALSE(stored());
    EXPECT_TRUE(isClosed());
    EXPECT_FALSE(ZAVContext::sharedContext()->hasPatternPwd());
}

TEST_F(ZAVGestureLockViewControllerTest, AForgottenPatternIsReplacedOrDroppedAfterALogin)
{
    struct Case {
        const char* name;
        bool randomPassword;
        bool skips;
    } cases[] = {
        { "the login password, set anew", false, false },
        { "the login password, skipped", false, true },
        // The random password the service sent by SMS goes as a password login.
        { "the SMS random password, set anew", true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pattern is stored again in each case because the case before replaced or removed it.
        store("0124");
        show(Unlock);
        ASSERT_TRUE(screen_.tap("forgetButton"));
        runFor(1);
        auto login = visible<LoginViewController>();
        ASSERT_TRUE(login);
        EXPECT_TRUE(login->isAfterForgetPattern());
        EXPECT_EQ(login->loginType(), LoginViewController::ForgottenGesture);
        std::string password = kPassword;
        if (c.randomPassword) {
            EXPECT_EQ(shortMessageAfter([this] { EXPECT_TRUE(screen_.tap("btnVCode")); }), "发送成功");
            // Gives an empty string if the service holds no random password for kPhone.
            password = service_.withState([](ServiceState& state) { return state.randomPassword(kPhone).value_or(""); });
        }
        submitLogin("", password);
        EXPECT_FALSE(screen_.alert());
        EXPECT_EQ(lastRequest("login").field("status"), "0") << "a password login";
        ASSERT_TRUE(lock());
        // After the login the set-up opens in Set mode with isAfterForget on. Skipping from there
        // removes the row, and drawing twice replaces it.
        EXPECT_EQ(lock()->type(), Set);
        EXPECT_TRUE(lock()->isAfterForget());
        if (c.skips) {
            ASSERT_TRUE(screen_.tap("btnSkip"));
        } else {
            draw({ 6, 4, 2, 5 });
            draw({ 6, 4, 2, 5 });
        }
        runFor(1);
        EXPECT_TRUE(isClosed());
        EXPECT_EQ(stored(), c.skips ? std::nullopt : std::optional(SUStringCategory::md5("6425")));
    }
}

TEST_F(ZAVGestureLockViewControllerTest, SkippingWithoutAForgottenPatternKeepsTheRow)
{
    store("0124");
    ZAVPageFlow::sharedPageflow()->showSetGesture(false);
    runFor(1);
    // Without a forgotten pattern, skip only closes the lock and the stored digest stays.
    ASSERT_TRUE(screen_.tap("btnSkip"));
    runFor(1);
    EXPECT_TRUE(isClosed());
    EXPECT_EQ(stored(), SUStringCategory::md5("0124"));
}

TEST_F(ZAVGestureLockViewControllerTest, APatternThatCannotBeSavedIsReportedAndNothingChanges)
{
    struct Case {
        const char* name;
        std::function<void()> breakIt;
    } cases[] = {
        { "no database", [] { std::filesystem::remove(PatternStore().path()); std::filesystem::create_directory(PatternStore().path()); } },
        { "no table", [] { std::filesystem::remove(PatternStore().path()); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZAVContext::sharedContext()->setLocalEnableGesture(false);
        ZAVContext::sharedContext()->setHasPatternPwd(false);
        ZAVPageFlow::sharedPageflow()->showSetGesture(true);
        runFor(1);
        c.breakIt();
        draw({ 0, 1, 2, 4 });
        draw({ 0, 1, 2, 4 });
        runFor(1);
        // The failed save gives an alert, keeps the lock open, restarts at the set title, and
        // turns neither context flag on.
        EXPECT_EQ(alertTitle(), "手势密码保存失败");
        EXPECT_FALSE(isClosed());
        EXPECT_EQ(title(), "设计手势") << "the set-up starts over";
        EXPECT_FALSE(ZAVContext::sharedContext()->localEnableGesture());
        EXPECT_FALSE(ZAVContext::sharedContext()->hasPatternPwd());
        closePresented();
        // remove_all is needed because the path may now be a directory. The store is created again
        // for the next case.
        std::filesystem::remove_all(PatternStore().path());
        ASSERT_TRUE(PatternStore().create());
    }
}

TEST_F(ZAVGestureLockViewControllerTest, BackLeavesEveryModeButUnlock)
{
    auto pushLock = [this](GestureLockMode mode) {
        // The lock is pushed onto the settings stack rather than presented, and its type is set
        // after the push.
        auto navigation = ZAVPageFlow::sharedPageflow()->tabController()->getNavigationControllerByIndex(3);
        auto pushed = std::dynamic_pointer_cast<ZAVGestureLockViewController>(ZAVPageFlow::sharedPageflow()->pushViewControllerWithName(
            "ZAVGestureLockViewController", navigation, ZAVPageFlow::sharedPageflow()->mainStoryboard(), false));
        pushed->setType(mode);
        ZAVPageFlow::sharedPageflow()->turnToTabByIndex(3);
        runFor(1);
        return navigation;
    };
    auto navigation = pushLock(Unlock);
    ASSERT_TRUE(screen_.tap("backButtonItem"));
    runFor(1);
    // Back in Unlock mode leaves the stack as it is, so the test pops the lock itself.
    EXPECT_EQ(navigation->viewControllers().size(), 2u) << "the lock stays";
    navigation->popViewControllerAnimated(false);

    navigation = pushLock(Change);
    ASSERT_TRUE(screen_.tap("backButtonItem"));
    runFor(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    // A presented lock in Delete mode is dismissed by back.
    show(Delete);
    ASSERT_TRUE(screen_.tap("backButtonItem"));
    runFor(1);
    EXPECT_TRUE(isClosed());
}

TEST_F(ZAVGestureLockViewControllerTest, ThePageFlowHidesTheBackButtonBeforeTheViewLoads)
{
    struct Case {
        GestureLockMode type;
        bool hidden;
    } cases[] = { { Unlock, true }, { Delete, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        show(c.type);
        // The property and the on-screen lookup must agree: hidden for Unlock, shown for Delete.
        EXPECT_EQ(lock()->backButtonItem()->isHidden(), c.hidden);
        EXPECT_EQ(isShown("backButtonItem"), !c.hidden);
        closePresented();
    }
}

TEST_F(ZAVGestureLockViewControllerTest, HelpShowsTheAnimationInPlaceOfThePad)
{
    ZAVPageFlow::sharedPageflow()->showSetGesture(true);
    runFor(1);
    ASSERT_TRUE(screen_.tap("btnHelp"));
    runUntilIdle();
    EXPECT_FALSE(isShown("lockView"));
    auto help = screen_.find<UIWebView>("wvHelp");
    ASSERT_TRUE(help);
    // Help replaces the pad with a web view at alpha 0.75 showing a GIF, which the GIF89a
    // signature at the start of the page data confirms.
    EXPECT_EQ(help->alpha(), 0.75);
    ASSERT_TRUE(help->currentPage());
    EXPECT_EQ(help->currentPage()->MIMEType, "image/gif");
    EXPECT_EQ(help->currentPage()->data->substr(0, 6), "GIF89a");

    ASSERT_TRUE(screen_.tap("btnExitHelp"));
    runUntilIdle();
    // Leaving help restores the pad and removes both the web view and its exit button.
    EXPECT_TRUE(isShown("lockView"));
    EXPECT_FALSE(isShown("wvHelp"));
    EXPECT_FALSE(isShown("btnExitHelp"));
}

// The application as it runs: launched, logged in through the login screen, sent to the background.
class GestureRelockTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        NSUserDefaults::standardUserDefaults()->setBool(false, "hasLaunchedOnce");
        ZAVContext::sharedContext()->setFirstRunApp(false);
        ZAVContext::sharedContext()->setHasGuided(true);
        // The defaults and context flags are written before launch so that the launch reads them.
        UIApplication::sharedApplication()->launch(std::make_shared<AppDelegate>(), "Main");
        runFor(1);
    }

    void draw(std::initializer_list<int> nodes)
    {
        std::vector<CGPoint> points;
        for (int index : nodes)
            points.push_back(node(index));
        ASSERT_TRUE(screen_.drag("lockView", points));
        // One second of run time, rather than runUntilIdle, lets the lock's timed presentation or
        // dismissal finish before the next step.
        runFor(1);
    }

    std::shared_ptr<ZAVGestureLockViewController> lock() const { return visible<ZAVGestureLockViewController>(); }
};

TEST_F(GestureRelockTest, SixtyOneSecondsInTheBackgroundLockAndTheRightPatternReturns)
{
    openLogin();
    submitLogin(kPhone, kPassword);
    ASSERT_TRUE(lock());
    // The navigation bar's own back is refused; only the lock's own back button exists.
    EXPECT_FALSE(screen_.tap("nav:back")) << "only the screen's own back button";
    draw({ 0, 1, 2, 4 });
    draw({ 0, 1, 2, 4 });
    ASSERT_EQ(visibleScene(), "HomeViewController");

    screen_.background();
    runFor(60);
    screen_.foreground();
    runFor(1);
    EXPECT_EQ(visibleScene(), "HomeViewController") << "60 s do not lock";

    screen_.background();
    // Sixty seconds away do not lock, but sixty-one bring back the unlock screen. A wrong pattern
    // there gives an alert that must be closed before the right pattern returns to the home
    // screen.
    runFor(61);
    screen_.foreground();
    runFor(1);
    ASSERT_TRUE(lock());
    EXPECT_EQ(lock()->type(), Unlock);
    draw({ 0, 1, 2, 5 });
    ASSERT_TRUE(screen_.alert());
    screen_.tapAlertButton(0);
    runUntilIdle();
    draw({ 0, 1, 2, 4 });
    EXPECT_EQ(visibleScene(), "HomeViewController");
}

}
}
