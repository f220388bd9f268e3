#pragma once

#include "platform/uikit/UIApplicationDelegate.h"
#include "platform/uikit/UIWindow.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class UIApplicationState { Active, Inactive, Background };
enum class UIStatusBarStyle { Default, LightContent };
enum class UIInterfaceOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

// Posted when the device turns.
inline constexpr const char* UIDeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";
using UIBackgroundTaskIdentifier = uint64_t;
constexpr UIBackgroundTaskIdentifier UIBackgroundTaskInvalid = 0;

// The running application: its delegate, its visible windows and the key window, the life
// cycle in the platform's order, the status bar style, and the URLs it asked to open.
class UIApplication {
public:
    static std::shared_ptr<UIApplication> sharedApplication();

    // The platform's start: the window with the main storyboard's initial scene (when a
    // storyboard is named), didFinishLaunching, the window made key and visible, didBecomeActive.
    // Without launch options the delegate is given an empty object.
    void launch(std::shared_ptr<UIApplicationDelegate> delegate, const std::optional<std::string>& mainStoryboardName);
    void launch(std::shared_ptr<UIApplicationDelegate> delegate, const std::optional<std::string>& mainStoryboardName,
        const nlohmann::json& launchOptions);
    void resignActive();
    void becomeActive();
    // Leaving for the background passes through resign-active; coming back through
    // will-enter-foreground and become-active.
    void enterBackground();
    void enterForeground();
    void terminate();
    // A URL sent by another application: to the delegate's two open-URL entry points.
    bool receiveURL(const std::string& url, const std::string& sourceApplication);

    const std::shared_ptr<UIApplicationDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<UIApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
    UIApplicationState applicationState() const { return state_; }

    // Visible windows, in the order they were shown.
    std::vector<std::shared_ptr<UIWindow>> windows() const { return windows_; }
    std::shared_ptr<UIWindow> keyWindow() const { return keyWindow_.lock(); }
    void addWindow(const std::shared_ptr<UIWindow>& window);
    void removeWindow(const std::shared_ptr<UIWindow>& window);
    void setKeyWindow(const std::shared_ptr<UIWindow>& window);

    UIStatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(UIStatusBarStyle style, bool) { statusBarStyle_ = style; }

    UIInterfaceOrientation statusBarOrientation() const { return statusBarOrientation_; }
    void setStatusBarOrientation(UIInterfaceOrientation orientation) { statusBarOrientation_ = orientation; }
    // What turning the device does: the status bar follows, then UIDeviceOrientationDidChangeNotification.
    void rotateDevice(UIInterfaceOrientation orientation);

    // Opening a URL outside the application: recorded, always accepted.
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

    // Work that asked for time in the background; each identifier is ended once.
    UIBackgroundTaskIdentifier beginBackgroundTaskWithExpirationHandler(std::function<void()> handler);
    void endBackgroundTask(UIBackgroundTaskIdentifier identifier);
    std::size_t backgroundTaskCount() const { return backgroundTasks_.size(); }

    // Whether remote-control events (the lock screen's play and pause) reach the first responder.
    void beginReceivingRemoteControlEvents() { receivesRemoteControlEvents_ = true; }
    void endReceivingRemoteControlEvents() { receivesRemoteControlEvents_ = false; }
    bool isReceivingRemoteControlEvents() const { return receivesRemoteControlEvents_; }

private:
    std::shared_ptr<UIApplicationDelegate> delegate_;
    UIApplicationState state_ = UIApplicationState::Inactive;
    std::vector<std::shared_ptr<UIWindow>> windows_;
    std::weak_ptr<UIWindow> keyWindow_;
    UIStatusBarStyle statusBarStyle_ = UIStatusBarStyle::Default;
    UIInterfaceOrientation statusBarOrientation_ = UIInterfaceOrientation::Portrait;
    std::vector<std::string> openedURLs_;
    std::map<UIBackgroundTaskIdentifier, std::function<void()>> backgroundTasks_;
    UIBackgroundTaskIdentifier nextBackgroundTask_ = 1;
    bool receivesRemoteControlEvents_ = false;
};
