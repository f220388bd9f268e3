#pragma once

#include "platform/kits/KeyboardAvoidingScrollView.h"
#include "platform/uikit/CAKeyframeAnimation.h"
#include "platform/uikit/CGAffineTransform.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "platform/uikit/UIWindow.h"

#include <cstdint>
#include <memory>

// The dark full-screen mask behind a card (SUPopupCoverView): it shows the card in an extra
// window above the status bar, animates it in and out, closes on a tap outside the card when
// allowed, follows the device's rotation, and on removal hands the key window back to the
// application. A text input in the card stays above the keyboard.
class SUMaskView : public kovaline::KeyboardAvoidingScrollView, public UIGestureRecognizerDelegate, public CAAnimationDelegate {
public:
    ~SUMaskView() override;

    // A full-screen mask for the view, centred on it; the view joins the mask when shown, since
    // the view owns its mask.
    void initWithContentView(const std::shared_ptr<UIView>& view);
    void initWithFrame(const CGRect& frame) override;

    // Puts the mask and its card into the extra window and makes that window key; animated by
    // showAnimatedType.
    void showViewAnimated(bool animated);
    // Animated, fades out over 0.35 seconds before it goes.
    void dismissViewAnimated(bool animated);
    // Takes the card and the mask away and gives the key window back to the application.
    void removeViewAndDisvisibleWindow();
    // The extra window, made on first use at the status bar's level.
    std::shared_ptr<UIWindow> getWindow();

    std::shared_ptr<UIView> contentView() const { return contentView_.lock(); }
    void setContentView(const std::shared_ptr<UIView>& view) { contentView_ = view; }
    // Whether a tap outside the card closes the mask; on by default.
    bool touchDissmissView() const { return touchDissmissView_; }
    void setTouchDissmissView(bool dismiss) { touchDissmissView_ = dismiss; }
    // 0: fade; 1: scale bounce; other: none.
    std::int32_t showAnimatedType() const { return showAnimatedType_; }
    void setShowAnimatedType(std::int32_t type) { showAnimatedType_ = type; }
    const CGAffineTransform& rotationTransform() const { return rotationTransform_; }
    const std::shared_ptr<UIWindow>& window() const { return window_; }

    // The tap recogniser's action and its touch rule: touches on the card are not taps on the mask.
    void viewTap(UITapGestureRecognizer& recognizer);
    bool gestureRecognizerShouldReceiveTouch(UITapGestureRecognizer& recognizer) override;
    // Follows a device rotation.
    void deviceOrientationDidChange();
    void setTransformForCurrentOrientation(bool animated);
    void registerForNotifications();
    void unregisterFromNotifications();

private:
    void giveKeyWindowBack();

    std::shared_ptr<UIWindow> window_;
    CGAffineTransform rotationTransform_ = CGAffineTransformIdentity;
    bool touchDissmissView_ = true;
    std::int32_t showAnimatedType_ = 0;
    std::weak_ptr<UIView> contentView_;
};
