/*
 * Launches the application delegate through the shared application object on one home folder, and
 * checks what a first launch, later runs, time in the background and URLs from other applications
 * do. Each run binds the device to the subscriber on the service and points the service address at
 * it, and launch waits until the device user's login has come back. restart stops and drops the
 * delegate, renews the main run loop and resets all shared instances, so defaults and the pattern
 * database on disk carry over to the next run while state in memory does not. Red packet checks
 * are counted through a check registered as counter.
 */
#include "core/shell/AppDelegate.h"

#include "core/model/ServiceAddress.h"
#include "core/model/ZAVLoginInfo.h"
#include "core/session/PatternStore.h"
#include "core/session/RedPacketCheck.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/kits/BackendClient.h"
#include "platform/kits/CrashReporter.h"
#include "platform/kits/SocialShareKit.h"
#include "service/lib/StandInService.h"
#include "tests/core/session/SessionScenes.h"
#include "tests/support/PlatformTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kovaline {
namespace {

// The phone bound to the device, used as the login phone and as the owner of stored patterns.
constexpr const char* kDelegatePhone = "13300000001";

// Runs of the application on one home folder against the stand-in service, each started in the
// platform's order: launch, window shown, became active.
class AppDelegateTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The service must be running before prepareRun reads its base URL and binds the device.
        ASSERT_TRUE(service_.start());
        prepareRun();
    }

    void TearDown() override
    {
        // Stops the delegate's timer before the service goes down.
        endRun();
        service_.stop();
        PlatformTest::TearDown();
    }

    void launch()
    {
        // Each launch gets a new delegate; endRun releases the previous one.
        delegate_ = std::make_shared<AppDelegate>();
        UIApplication::sharedApplication()->launch(delegate_, "Main");
        // The device user asked at launch comes back from the service.
        ASSERT_TRUE(runUntil([] { return ZAVContext::sharedContext()->imsiUser() != nullptr; }, "the login by the SIM's number"));
    }

    // The process ends and a new one starts on the same home folder.
    void relaunch()
    {
        restart();
        launch();
    }

    // The process ends and a new one is about to start on the same home folder.
    void restart()
    {
        endRun();
        // The run loop is renewed and bound to the test thread, then all shared instances are
        // reset, so the context, the page flow and the application are created afresh while files
        // on disk remain.
        NSRunLoop::mainRunLoop().reset();
        NSRunLoop::mainRunLoop().bindToCurrentThread();
        SharedInstances::resetAll();
        prepareRun();
    }

    // An installation that finished its first run.
    void installed()
    {
        // Sets the values a finished first run leaves behind; hasLaunchedOnce is the one that
        // skips the first-launch database work, since the pattern database test removes it to
        // bring that work back.
        ZAVContext::sharedContext()->setFirstRunApp(false);
        ZAVContext::sharedContext()->setHasGuided(true);
        NSUserDefaults::standardUserDefaults()->setBool(true, "hasLaunchedOnce");
    }

    // A user with the automatic login, a stored pattern and the gesture switch on.
    void lockableUser(bool fullLogin)
    {
        auto context = ZAVContext::sharedContext();
        context->setLoginPhone(kDelegatePhone);
        context->setAutoLogin(true);
        context->setHasLogin(true);
        context->setIsFullLogin(fullLogin);
        context->setLocalEnableGesture(true);
        // The pattern row is saved under the same phone as the login phone, which is the match the
        // cold-start lock looks for.
        storePattern(kDelegatePhone);
    }

    static void storePattern(const std::string& phone)
    {
        // The table is created before the save; the failed-creation case shows that save fails
        // without it.
        ASSERT_TRUE(PatternStore().create());
        ASSERT_TRUE(PatternStore().save(phone, "digest"));
    }

    static std::string databasePath() { return PatternStore().path(); }

    static std::shared_ptr<UIViewController> root()
    {
        return UIApplication::sharedApplication()->delegate()->window()->rootViewController();
    }

    // The gesture lock presented over the tab controller in unlock mode.
    static bool isLocked()
    {
        auto tabs = ZAVPageFlow::sharedPageflow()->tabController();
        auto navigation = tabs ? std::dynamic_pointer_cast<UINavigationController>(tabs->presentedViewController()) : nullptr;
        auto lock = navigation ? std::dynamic_pointer_cast<GestureLockUnderTest>(navigation->topViewController()) : nullptr;
        // True only while an Unlock-mode lock is on top of a navigation stack presented over the
        // tabs; locks in the Set or Change mode do not count.
        return lock && lock->type_ == GestureLockMode::Unlock;
    }

    void background(double seconds)
    {
        UIApplication::sharedApplication()->enterBackground();
        // The loop runs for the whole time away, so the lock decision made on return sees exactly
        // this length.
        runFor(seconds);
        UIApplication::sharedApplication()->enterForeground();
    }

    StandInService service_;
    std::shared_ptr<AppDelegate> delegate_;
    // Counted across all the relaunches within one test.
    int checks_ = 0;

private:
    void prepareRun()
    {
        installWithSessionScenes();
        ServiceAddress::setBaseUrl(service_.baseUrl());
        // This device is bound to a subscriber, so the device-user reply at launch is seen.
        service_.withState([](ServiceState& state) { state.bindDevice(ZAVContext::UUID(), kDelegatePhone); });
        // Registered again on every run, because restart prepares each run anew.
        RedPacketCheck::setCheck("counter", [this] { ++checks_; });
    }

    void endRun()
    {
        // Stops the timer before the delegate is released; a delegate that was never launched is
        // simply released.
        if (delegate_ && delegate_->timer())
            delegate_->timer()->invalidate();
        delegate_.reset();
    }
};

TEST_F(AppDelegateTest, FirstRunShowsTheSplashAndPreparesTheInstallation)
{
    launch();

    EXPECT_EQ(root()->sceneIdentifier(), "ZAVSplashViewController");
    EXPECT_FALSE(ZAVPageFlow::sharedPageflow()->tabController());
    // The save succeeds only because the first launch created the pattern table.
    EXPECT_TRUE(PatternStore().save(kDelegatePhone, "digest"));
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey("hasLaunchedOnce"));
    // These lengths agree with the shapes AppSettingsTest checks: 9 digits, 12 hex digits, 2
    // letters plus 16 hex digits making 18, and 6 characters plus 32 hex digits making 38.
    EXPECT_EQ(CrashReporter::installedAppIdentifier()->size(), 9u);
    EXPECT_TRUE(BackendClient::isInitialized());
    EXPECT_EQ(SocialShareKit::appKey()->size(), 12u);
    EXPECT_EQ(SocialShareKit::weChatAppId()->size(), 18u);
    EXPECT_EQ(SocialShareKit::yiXinAppId()->size(), 38u);
    EXPECT_EQ(SocialShareKit::supportedInterfaceOrientations(), 30);
    // The delegate reports the same orientation mask as the sharing kit.
    EXPECT_EQ(delegate_->interfaceOrientationMask(), 30);
    EXPECT_EQ(UIApplication::sharedApplication()->statusBarStyle(), UIStatusBarStyle::LightContent);
    // "isFirstRun" is already on disk: a fresh read of the defaults file finds it.
    NSUserDefaults fresh;
    // The value stored is the key's own name.
    EXPECT_EQ(fresh.objectForKey("isFirstRun"), nlohmann::json("isFirstRun"));
}

// The first launch logs where the pattern database lies and, when its table cannot be made,
// why; the launch is marked done either way.
TEST_F(AppDelegateTest, FirstLaunchLogsThePatternDatabase)
{
    struct Case {
        const char* name;
        const char* existingContent;
        bool creationFails;
    } cases[] = {
        { "fresh installation", nullptr, false },
        { "file that is no database", "not a database", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no database file.
        std::filesystem::remove(databasePath());
        if (c.existingContent) {
            std::filesystem::create_directories(std::filesystem::path(databasePath()).parent_path());
            std::ofstream file(databasePath());
            // A hundred lines of plain text give a file that the database rejects as not a
            // database.
            for (int line = 0; line < 100; ++line)
                file << c.existingContent << '\n';
        }
        // Removing the flag makes this launch a first launch again.
        NSUserDefaults::standardUserDefaults()->removeObjectForKey("hasLaunchedOnce");
        // stderr is captured around the launch only, so the log checked is the launch's own.
        testing::internal::CaptureStderr();
        launch();
        auto logged = testing::internal::GetCapturedStderr();

        // The path is logged after a space and ends its line.
        EXPECT_NE(logged.find(" " + databasePath() + "\n"), std::string::npos) << logged;
        EXPECT_EQ(logged.find("Table creation failed. file is not a database\n") != std::string::npos, c.creationFails) << logged;
        EXPECT_EQ(PatternStore().save(kDelegatePhone, "digest"), !c.creationFails);
        EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey("hasLaunchedOnce"));
        // Only restarts; the next case's launch is its own.
        restart();
    }
}

TEST_F(AppDelegateTest, RedPacketCheckLogsTheService)
{
    installed();
    launch();
    testing::internal::CaptureStderr();
    // Sixty seconds reaches the first timed check, whose service name is logged.
    runFor(60);
    auto logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("honghaoService=counter\n"), std::string::npos) << logged;
    EXPECT_EQ(checks_, 1);
}

TEST_F(AppDelegateTest, InterruptedFirstRunShowsTheGuideNextThenTheMainScreen)
{
    // The first launch shows the splash; a relaunch before it is finished shows the guide instead
    // and marks the guide as seen.
    launch();
    relaunch();
    EXPECT_EQ(root()->sceneIdentifier(), "ZAVGuideViewController");
    EXPECT_TRUE(ZAVContext::sharedContext()->hasGuided());

    // Shows the main screen directly, which puts the tab controller at the root.
    ZAVPageFlow::sharedPageflow()->showMian();
    EXPECT_TRUE(std::dynamic_pointer_cast<TabsUnderTest>(root()));
    EXPECT_EQ(ZAVPageFlow::sharedPageflow()->tabController(), root());

    // Once the main screen has been shown, later launches open it directly.
    relaunch();
    EXPECT_TRUE(std::dynamic_pointer_cast<TabsUnderTest>(root()));
    EXPECT_EQ(ZAVPageFlow::sharedPageflow()->tabController(), root());
}

TEST_F(AppDelegateTest, LaterRunsLeaveThePatternDatabaseAlone)
{
    launch();
    // The database is made only on the first launch: a later launch does not create it again once
    // it has been removed.
    std::filesystem::remove(databasePath());
    relaunch();
    EXPECT_FALSE(std::filesystem::exists(databasePath()));
}

TEST_F(AppDelegateTest, RedPacketChecksEverySixtySecondsInTheForeground)
{
    installed();
    launch();
    // No check at launch; the timer fires first at sixty seconds, so there is none at 59 and one
    // at 60.
    EXPECT_EQ(checks_, 0);
    runFor(59);
    EXPECT_EQ(checks_, 0);
    runFor(1);
    EXPECT_EQ(checks_, 1);

    // A login runs one check at once, outside the timer.
    ZAVPageFlow::sharedPageflow()->loginFlowWithUser(std::make_shared<ZAVLoginInfo>(), "abc123", true);
    EXPECT_EQ(checks_, 2);

    // Twenty seconds in the foreground and then ten minutes away add only one check, made on
    // return; the timer then starts again from the return, so the next check comes sixty seconds
    // later.
    runFor(20);
    background(600);
    EXPECT_EQ(checks_, 3) << "none in the background, one at once on return";
    runFor(59);
    EXPECT_EQ(checks_, 3);
    runFor(1);
    EXPECT_EQ(checks_, 4);
    runFor(60);
    EXPECT_EQ(checks_, 5);
}

TEST_F(AppDelegateTest, ReturnFromTheBackgroundLocksAfterSixtyOneSeconds)
{
    struct Case {
        double seconds;
        bool hasLogin;
        bool gesture;
        // Locks only after more than sixty seconds away with hasLogin and the gesture switch both
        // on, so 60 seconds stays open and 61 locks.
        bool locks;
    } cases[] = {
        { 30, true, true, false },
        { 60, true, true, false },
        { 61, true, true, true },
        { 3600, true, true, true },
        { 3600, false, true, false },
        { 61, true, false, false },
        { 3600, true, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, hasLogin " << c.hasLogin << ", gesture switch " << c.gesture);
        installed();
        // A user who is not a full login; the background lock, unlike the cold-start lock, does
        // not need a full login.
        lockableUser(false);
        ZAVContext::sharedContext()->setHasLogin(c.hasLogin);
        ZAVContext::sharedContext()->setLocalEnableGesture(c.gesture);
        launch();
        // The launch itself must not lock, since the login is not a full one.
        ASSERT_FALSE(isLocked());

        background(c.seconds);

        EXPECT_EQ(isLocked(), c.locks);
        relaunch();
    }
}

TEST_F(AppDelegateTest, ColdStartLocksAfterAFullLoginWithAStoredPattern)
{
    struct Case {
        const char* name;
        bool fullLogin;
        bool autoLogin;
        bool pattern;
        bool gesture;
        bool locks;
    } cases[] = {
        { "full login", true, true, true, true, true },
        { "random password login", false, true, true, true, false },
        { "no automatic login", true, false, true, true, false },
        { "no pattern row", true, true, false, true, false },
        { "gesture switch off", true, true, true, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        installed();
        auto context = ZAVContext::sharedContext();
        context->setLoginPhone(kDelegatePhone);
        context->setAutoLogin(c.autoLogin);
        context->setIsFullLogin(c.fullLogin);
        context->setLocalEnableGesture(c.gesture);
        // Each case starts without a database, so only this case's row exists.
        std::filesystem::remove(databasePath());
        // When no matching row is wanted, the pattern is saved under another phone, so the table
        // exists but holds nothing for the login phone.
        storePattern(c.pattern ? kDelegatePhone : "13300000009");

        launch();

        EXPECT_EQ(isLocked(), c.locks);
        relaunch();
    }
}

TEST_F(AppDelegateTest, UrlsFromOtherApplicationsGoToTheSharingKit)
{
    installed();
    launch();
    auto weChat = *SocialShareKit::weChatAppId() + "://oauth?code=1";
    auto yiXin = *SocialShareKit::yiXinAppId() + "://share";
    auto application = UIApplication::sharedApplication();
    // URLs with the two registered schemes are handled and any other is refused, yet the kit
    // receives all three, in order.
    EXPECT_TRUE(application->receiveURL(weChat, "com.tencent.xin"));
    EXPECT_TRUE(application->receiveURL(yiXin, "im.yixin"));
    EXPECT_FALSE(application->receiveURL("other://x", "com.example"));
    EXPECT_EQ(SocialShareKit::openedURLs(), (std::vector<std::string> { weChat, yiXin, "other://x" }));
}

TEST_F(AppDelegateTest, ActivationWithoutTheBackgroundNeverLocks)
{
    installed();
    lockableUser(false);
    launch();
    auto application = UIApplication::sharedApplication();
    // Resigning and becoming active again without entering the background leaves no lock even
    // after an hour, and the previous state recorded is the active one.
    application->resignActive();
    runFor(3600);
    application->becomeActive();
    EXPECT_FALSE(isLocked());
    EXPECT_EQ(delegate_->previousState(), AppDelegate::ActiveBefore);
}

}
}
