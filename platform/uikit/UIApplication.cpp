/*
 * Runs the application's life cycle on one shared instance. Launch installs the delegate and an
 * optional storyboard window. The state then moves between Active, Inactive and Background, and
 * the delegate is told at each step. The instance also keeps the window list and a weak key
 * window, and numbers background tasks.
 */
#include "platform/uikit/UIApplication.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"

#include <nlohmann/json.hpp>

#include <algorithm>

std::shared_ptr<UIApplication> UIApplication::sharedApplication()
{
    return kovaline::sharedInstance<UIApplication>();
}

void UIApplication::launch(std::shared_ptr<UIApplicationDelegate> delegate, const std::optional<std::string>& mainStoryboardName)
{
    launch(std::move(delegate), mainStoryboardName, nlohmann::json::object());
}

void UIApplication::launch(std::shared_ptr<UIApplicationDelegate> delegate, const std::optional<std::string>& mainStoryboardName,
    const nlohmann::json& launchOptions)
{
    delegate_ = std::move(delegate);
    // With no delegate, launch stops here: no window is made and the state is left unchanged.
    if (!delegate_)
        return;
    // A window is made only when a name is given and storyboardWithName returns a storyboard;
    // otherwise the delegate may set up its own window in didFinishLaunching.
    if (auto storyboard = mainStoryboardName ? UIStoryboard::storyboardWithName(*mainStoryboardName) : nullptr) {
        auto window = UIView::create<UIWindow>(UIScreen::mainScreen().bounds());
        window->setRootViewController(storyboard->instantiateInitialViewController());
        delegate_->setWindow(window);
    }
    delegate_->applicationDidFinishLaunchingWithOptions(*this, launchOptions);
    // This runs after didFinishLaunching, so a window the delegate made there is also made key and
    // visible; a window that is already key is left alone.
    if (auto window = delegate_->window(); window && !window->isKeyWindow())
        window->makeKeyAndVisible();
    becomeActive();
}

void UIApplication::resignActive()
{
    if (state_ != UIApplicationState::Active)
        return;
    state_ = UIApplicationState::Inactive;
    if (delegate_)
        delegate_->applicationWillResignActive(*this);
}

void UIApplication::becomeActive()
{
    if (state_ == UIApplicationState::Active)
        return;
    state_ = UIApplicationState::Active;
    if (delegate_)
        delegate_->applicationDidBecomeActive(*this);
}

void UIApplication::enterBackground()
{
    if (state_ == UIApplicationState::Background)
        return;
    // From Active this first sends will-resign-active and passes through Inactive. From Inactive,
    // resignActive does nothing and the state goes straight to Background.
    resignActive();
    state_ = UIApplicationState::Background;
    if (delegate_)
        delegate_->applicationDidEnterBackground(*this);
}

void UIApplication::enterForeground()
{
    // Only a backgrounded application returns. It passes through Inactive so that becomeActive
    // below is not skipped.
    if (state_ != UIApplicationState::Background)
        return;
    state_ = UIApplicationState::Inactive;
    if (delegate_)
        delegate_->applicationWillEnterForeground(*this);
    becomeActive();
}

void UIApplication::terminate()
{
    if (delegate_)
        delegate_->applicationWillTerminate(*this);
}

bool UIApplication::receiveURL(const std::string& url, const std::string& sourceApplication)
{
    if (!delegate_)
        return false;
    // Any value from the first entry point wins, even false. applicationHandleOpenURL is asked
    // only when that value is empty.
    if (auto answer = delegate_->applicationOpenURL(*this, url, sourceApplication))
        return *answer;
    return delegate_->applicationHandleOpenURL(*this, url);
}

void UIApplication::addWindow(const std::shared_ptr<UIWindow>& window)
{
    // A window already listed is not added again.
    if (std::find(windows_.begin(), windows_.end(), window) == windows_.end())
        windows_.push_back(window);
}

void UIApplication::removeWindow(const std::shared_ptr<UIWindow>& window)
{
    std::erase(windows_, window);
    // setKeyWindow does not add to the list, but removing the key window here also clears it.
    if (keyWindow_.lock() == window)
        keyWindow_.reset();
}

void UIApplication::setKeyWindow(const std::shared_ptr<UIWindow>& window)
{
    keyWindow_ = window;
}

void UIApplication::rotateDevice(UIInterfaceOrientation orientation)
{
    statusBarOrientation_ = orientation;
    // The orientation is stored before posting, so observers read the new value.
    NSNotificationCenter::defaultCenter()->postNotificationName(UIDeviceOrientationDidChangeNotification);
}

bool UIApplication::openURL(const std::string& url)
{
    openedURLs_.push_back(url);
    return true;
}

UIBackgroundTaskIdentifier UIApplication::beginBackgroundTaskWithExpirationHandler(std::function<void()> handler)
{
    // Identifiers count up from 1, so the first one handed out differs from
    // UIBackgroundTaskInvalid.
    const auto identifier = nextBackgroundTask_++;
    backgroundTasks_.emplace(identifier, std::move(handler));
    return identifier;
}

void UIApplication::endBackgroundTask(UIBackgroundTaskIdentifier identifier)
{
    backgroundTasks_.erase(identifier);
}
