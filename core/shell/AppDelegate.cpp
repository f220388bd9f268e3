/*
 * Runs the launch sequence and reacts to the application's lifecycle. Launch installs the crash
 * reporter, starts the repeating red-packet timer, hands the window to the page flow, registers
 * the sharing and backend kits from settings, and creates the pattern database on the first launch
 * only. Entering the background stops the timer and records the time and state. Returning to the
 * foreground runs one check at once and restarts the timer. Each activation then asks
 * shouldRelock, which reads those recorded times and the state, whether to present the gesture
 * lock.
 */
#include "core/shell/AppDelegate.h"

#include "core/api/ApiService.h"
#include "core/api/ZAVApi.h"
#include "core/session/PatternStore.h"
#include "core/session/RedPacketCheck.h"
#include "core/session/ZAVContext.h"
#include "core/session/ZAVPageFlow.h"
#include "core/shell/ZAVTheme.h"
#include "platform/foundation/AppSettings.h"
#include "platform/foundation/NSLog.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/PlatformClock.h"
#include "platform/kits/BackendClient.h"
#include "platform/kits/CrashReporter.h"
#include "platform/kits/SocialShareKit.h"

#include <cmath>

namespace {

constexpr const char* kHasLaunchedOnceKey = "hasLaunchedOnce";
// Portrait, upside down, landscape left and right.
constexpr int kAllOrientationsMask = 30;

// A missing or non-text setting becomes an empty string, so the kits below receive "" rather than
// no value.
std::string setting(const std::string& section, const std::string& key)
{
    return kovaline::AppSettings::text(section, key).value_or("");
}

}

bool AppDelegate::applicationDidFinishLaunchingWithOptions(UIApplication& application, const nlohmann::json&)
{
    kovaline::CrashReporter::installWithAppIdentifier(setting("crashReporter", "appId"));
    startTimer();
    // The page flow keeps this window and shows the splash or the guide in place of its root while
    // the first run has not finished them.
    ZAVPageFlow::sharedPageflow()->setAppRootWindow(window());
    // Called only to create the shared theme now; the returned object is not kept.
    ZAVTheme::sharedTheme();
    ApiService::getInitParameterWithBlock(nullptr);
    std::make_shared<ZAVApi>()->get_phone_numberWithHanlder();
    kovaline::SocialShareKit::registerApp(setting("sharingKit", "appKey"));
    initializePlat();
    kovaline::BackendClient::initializeWithApplicationId(setting("backend", "appId"), setting("backend", "clientKey"));
    // The same mask is stored and handed to the sharing kit, so the getter reports exactly what
    // the kit received.
    interfaceOrientationMask_ = kAllOrientationsMask;
    kovaline::SocialShareKit::setSupportedInterfaceOrientations(interfaceOrientationMask_);
    auto defaults = NSUserDefaults::standardUserDefaults();
    // A missing key reads as false, so the database is created on the first launch, and the flag
    // set afterwards makes later launches skip it.
    if (!defaults->boolForKey(kHasLaunchedOnceKey)) {
        createPatternDatabase();
        defaults->setBool(true, kHasLaunchedOnceKey);
    }
    application.setStatusBarStyle(UIStatusBarStyle::LightContent, false);
    return true;
}

void AppDelegate::applicationDidEnterBackground(UIApplication&)
{
    stopTimer();
    // Paired with presentTimeStamp_ in shouldRelock to measure how long the application stayed in
    // the background.
    lastTimeStamp_ = getCurrentTimeStamp();
    previousState_ = FromBackground;
}

void AppDelegate::applicationWillEnterForeground(UIApplication&)
{
    // startTimer overwrites timer_ without invalidating it, so stopping first keeps at most one
    // repeating timer scheduled.
    stopTimer();
    refreshHongbao();
    startTimer();
}

void AppDelegate::applicationDidBecomeActive(UIApplication&)
{
    // Must be taken before shouldRelock, which subtracts lastTimeStamp_ from it.
    presentTimeStamp_ = getCurrentTimeStamp();
    if (shouldRelock())
        ZAVPageFlow::sharedPageflow()->showPatternLockWithType(kovaline::GestureLockMode::Unlock);
    // Set after the check, so an activation that did not pass through the background compares as
    // ActiveBefore and never relocks.
    previousState_ = ActiveBefore;
}

std::optional<bool> AppDelegate::applicationOpenURL(UIApplication&, const std::string& url, const std::string&)
{
    return kovaline::SocialShareKit::handleOpenURL(url);
}

bool AppDelegate::applicationHandleOpenURL(UIApplication&, const std::string& url)
{
    return kovaline::SocialShareKit::handleOpenURL(url);
}

void AppDelegate::initializePlat()
{
    kovaline::SocialShareKit::connectWeChat(setting("weChat", "appId"), setting("weChat", "appSecret"));
    kovaline::SocialShareKit::connectYiXin(setting("yiXin", "appId"));
}

void AppDelegate::refreshHongbao()
{
    NSLog("honghaoService={}", kovaline::RedPacketCheck::serviceName());
    kovaline::RedPacketCheck::run();
}

int64_t AppDelegate::getCurrentTimeStamp()
{
    // Floored to a whole number, e.g. 1000.9 becomes 1000.
    return static_cast<int64_t>(std::floor(kovaline::PlatformClock::now()));
}

void AppDelegate::startTimer()
{
    // A weak reference keeps the repeating timer from holding the delegate alive; once it is gone
    // each tick does nothing.
    std::weak_ptr<AppDelegate> weakSelf = sharedAs<AppDelegate>();
    timer_ = NSTimer::scheduledTimerWithTimeInterval(kRedPacketCheckInterval, true, [weakSelf](NSTimer&) {
        if (auto self = weakSelf.lock())
            self->refreshHongbao();
    });
}

void AppDelegate::stopTimer()
{
    // Does nothing when no timer exists, as when the background has already stopped it.
    if (!timer_)
        return;
    timer_->invalidate();
    timer_ = nullptr;
}

void AppDelegate::createPatternDatabase()
{
    kovaline::PatternStore store;
    NSLog("{}", store.path());
    std::string error;
    // A failure is only logged; the launch continues either way.
    if (!store.create(&error))
        NSLog("Table creation failed. {}", error);
}

// The tests run in order and stop at the first that fails, so the pattern database is read only
// when the earlier ones passed.
bool AppDelegate::shouldRelock()
{
    auto context = ZAVContext::sharedContext();
    // Without auto-login the lock never comes back.
    if (!context->autoLogin())
        return false;
    // First activation after launch: a full login also needs a non-empty phone, a stored pattern
    // and the gesture enabled on this device.
    if (previousState_ == NotActiveYet && context->isFullLogin()) {
        const auto& phone = context->loginPhone();
        return phone && !phone->empty() && context->hasPatternPwd() && context->localEnableGesture();
    }
    // E.g. background at 1000 and active at 1061 gives 61, which reaches kRelockSeconds and
    // relocks; at 1060 the 60 does not.
    if (previousState_ == FromBackground && presentTimeStamp_ - lastTimeStamp_ >= kRelockSeconds)
        return context->hasLogin() && context->hasPatternPwd() && context->localEnableGesture();
    return false;
}
