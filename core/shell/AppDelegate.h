#pragma once

#include "platform/foundation/NSTimer.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIApplicationDelegate.h"
#include "platform/uikit/UIResponder.h"

#include <cstdint>
#include <memory>

// The application delegate: the launch sequence, the red-packet check every 60 seconds while
// in the foreground, the gesture re-lock when the application becomes active, and the URLs
// other applications hand back.
//
//     UIApplication::sharedApplication()->launch(std::make_shared<AppDelegate>(), "Main");
class AppDelegate : public UIResponder, public UIApplicationDelegate {
public:
    static constexpr double kRedPacketCheckInterval = 60.0;
    // Seconds in the background after which the gesture lock comes back.
    static constexpr int64_t kRelockSeconds = 61;

    // Where the last activation came from.
    enum PreviousState : uint64_t { NotActiveYet = 0, FromBackground = 1, ActiveBefore = 2 };

    bool applicationDidFinishLaunchingWithOptions(UIApplication& application, const nlohmann::json& launchOptions) override;
    void applicationWillResignActive(UIApplication&) override { }
    void applicationDidEnterBackground(UIApplication& application) override;
    void applicationWillEnterForeground(UIApplication& application) override;
    void applicationDidBecomeActive(UIApplication& application) override;
    void applicationWillTerminate(UIApplication&) override { }
    // Both hand the URL to the sharing kit and answer its answer.
    std::optional<bool> applicationOpenURL(UIApplication& application, const std::string& url,
        const std::string& sourceApplication) override;
    bool applicationHandleOpenURL(UIApplication& application, const std::string& url) override;

    // Connects WeChat and YiXin to the sharing kit.
    void initializePlat();

    void refreshHongbao();
    static int64_t getCurrentTimeStamp();

    int interfaceOrientationMask() const { return interfaceOrientationMask_; }
    const std::shared_ptr<NSTimer>& timer() const { return timer_; }
    int64_t lastTimeStamp() const { return lastTimeStamp_; }
    int64_t presentTimeStamp() const { return presentTimeStamp_; }
    uint64_t previousState() const { return previousState_; }

private:
    void startTimer();
    void stopTimer();
    static void createPatternDatabase();
    bool shouldRelock();

    int interfaceOrientationMask_ = 0;
    std::shared_ptr<NSTimer> timer_;
    int64_t lastTimeStamp_ = 0;
    int64_t presentTimeStamp_ = 0;
    uint64_t previousState_ = NotActiveYet;
};
