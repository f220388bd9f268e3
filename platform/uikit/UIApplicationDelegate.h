#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>

class UIApplication;
class UIWindow;

// The application's answers to its life-cycle events; every call is optional.
class UIApplicationDelegate {
public:
    virtual ~UIApplicationDelegate() = default;

    virtual std::shared_ptr<UIWindow> window() const { return window_; }
    virtual void setWindow(std::shared_ptr<UIWindow> window) { window_ = std::move(window); }

    virtual bool applicationDidFinishLaunchingWithOptions(UIApplication&, const nlohmann::json&) { return true; }
    virtual void applicationWillResignActive(UIApplication&) { }
    virtual void applicationDidEnterBackground(UIApplication&) { }
    virtual void applicationWillEnterForeground(UIApplication&) { }
    virtual void applicationDidBecomeActive(UIApplication&) { }
    virtual void applicationWillTerminate(UIApplication&) { }
    // A URL from another application, with the sender's identifier. The platform asks the
    // first entry point, and the older second one only when the first is not answered.
    virtual std::optional<bool> applicationOpenURL(UIApplication&, const std::string&, const std::string&) { return std::nullopt; }
    virtual bool applicationHandleOpenURL(UIApplication&, const std::string&) { return false; }

private:
    std::shared_ptr<UIWindow> window_;
};
