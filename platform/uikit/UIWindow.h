#pragma once

#include "platform/uikit/UITouch.h"
#include "platform/uikit/UIView.h"

#include <memory>

class UIViewController;

using UIWindowLevel = CGFloat;
inline constexpr UIWindowLevel UIWindowLevelNormal = 0;
inline constexpr UIWindowLevel UIWindowLevelStatusBar = 1000;
inline constexpr UIWindowLevel UIWindowLevelAlert = 2000;

// The top of a view hierarchy on screen: shows its root controller's view once it is made
// visible, may be the application's key window, and delivers the touches made on it.
class UIWindow : public UIView {
public:
    UIWindow();

    std::shared_ptr<UIViewController> rootViewController() const { return rootViewController_; }
    void setRootViewController(std::shared_ptr<UIViewController> controller);
    // Shows the window (loading the root's view) and makes it the application's key window.
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    void setHidden(bool hidden) override;
    UIWindowLevel windowLevel() const { return windowLevel_; }
    void setWindowLevel(UIWindowLevel level) { windowLevel_ = level; }

    // Delivers the touch's current phase. At touch-down the touch lands on the view hit there;
    // the nearest tap recognisers on its way up (before any control) that accept it take it
    // instead, and recognise a tap when it lifts inside their view without having wandered.
    // Otherwise the hit view and its responder chain get every phase.
    void sendTouch(UITouch& touch);

private:
    void showRoot();
    void beginTouch(UITouch& touch);

    std::shared_ptr<UIViewController> rootViewController_;
    UIWindowLevel windowLevel_ = UIWindowLevelNormal;
};
