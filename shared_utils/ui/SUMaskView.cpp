/*
 * Shows a content view centred on a translucent black full-screen scroll view, inside a window it
 * creates at the status-bar level, and takes both away again. initWithContentView must run first:
 * it calls initWithFrame, which adds the tap recogniser and registers a weakly held orientation
 * observer, then sizes the mask to the screen and centres the content. showViewAnimated creates
 * the window on first use, adds the mask and the content, applies the rotation for the status
 * bar's orientation, then fades or bounces. dismissViewAnimated fades out and ends in
 * removeViewAndDisvisibleWindow, which drops window_ so that the next show builds a new one. On
 * removal, the key window passes to another application window, chosen by giveKeyWindowBack.
 */
#include "shared_utils/ui/SUMaskView.h"

#include "platform/foundation/NSNotificationCenter.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "shared_utils/log/SULog.h"

#include <fmt/format.h>

#include <numbers>
#include <string>
#include <vector>

namespace {

// Alpha of the black fill on the mask's layer.
constexpr double kMaskAlpha = 0.6;
constexpr double kFadeSeconds = 0.35;
constexpr double kBounceSeconds = 0.55;
constexpr double kRotationSeconds = 0.25;
// Values of showAnimatedType_; showViewAnimated handles only these two, so any other value shows
// the mask without animation.
constexpr std::int32_t kFade = 0;
constexpr std::int32_t kBounce = 1;
// The bounce animates the layer's scale, so its keyframe values are scale factors.
constexpr const char* kBounceKeyPath = "transform.scale";
constexpr const char* kBounceKey = "test";
constexpr const char* kTextEffectsWindowClassName = "UITextEffectsWindow";
// The window of another application's pre-roll advertisement view, which must not get the key.
constexpr const char* kAdvertisementWindowClassName = "PrerollAdvertisementWindow";
// Tag on the window-list log lines written by giveKeyWindowBack.
constexpr const char* kRemovalTag = "SUMaskView (-[SUMaskView removeViewAndDisvisibleWindow])";
constexpr std::int32_t kMaskVerboseLevel = 0;
constexpr std::int32_t kMaskDebugLevel = 1;

// Writes one line per window, with its class name and frame, inside parentheses; an empty list
// gives just the two parentheses around a newline.
std::string describeWindows(const std::vector<std::shared_ptr<UIWindow>>& windows)
{
    std::string text = "(";
    for (const auto& window : windows) {
        CGRect frame = window->frame();
        text += fmt::format("\n    <{}: frame = ({} {}; {} {})>", window->className(), frame.origin.x, frame.origin.y,
            frame.size.width, frame.size.height);
    }
    return text + "\n)";
}

}

// The observer block holds only a weak pointer, so a notification that arrives during teardown
// finds nothing to call.
SUMaskView::~SUMaskView()
{
    unregisterFromNotifications();
}

// The view is dereferenced, so it must not be null; example: a 320 by 568 screen and a 280 by 200
// card put the card's origin at (20, 184).
void SUMaskView::initWithContentView(const std::shared_ptr<UIView>& view)
{
    initWithFrame(CGRectZero);
    CGSize screen = UIScreen::mainScreen().bounds().size;
    setFrame(CGRectMake(0, 0, screen.width, screen.height));
    // Held weakly because SUPopupCoverView holds its mask strongly; a strong link both ways would
    // keep both alive.
    contentView_ = view;
    CGSize size = view->frame().size;
    view->setFrame(CGRectMake((screen.width - size.width) / 2, (screen.height - size.height) / 2, size.width, size.height));
}

void SUMaskView::initWithFrame(const CGRect& frame)
{
    KeyboardAvoidingScrollView::initWithFrame(frame);
    layer()->setBackgroundColor(UIColor::colorWithRed(0, 0, 0, kMaskAlpha));
    // sharedAs needs the mask to be owned by a shared_ptr already, so init runs only after the
    // mask has been made that way.
    auto self = sharedAs<SUMaskView>();
    auto tap = UITapGestureRecognizer::create(self, &SUMaskView::viewTap);
    // Setting the mask as delegate is what makes the recogniser consult
    // gestureRecognizerShouldReceiveTouch.
    tap->setDelegate(std::static_pointer_cast<UIGestureRecognizerDelegate>(self));
    UITapGestureRecognizer::addToView(self, tap);
    setContentSize(frame.size);
    touchDissmissView_ = true;
    showAnimatedType_ = kFade;
    rotationTransform_ = CGAffineTransformIdentity;
    registerForNotifications();
}

void SUMaskView::registerForNotifications()
{
    // Capturing weakly keeps the notification centre's block from holding the mask alive.
    std::weak_ptr<SUMaskView> weakSelf = sharedAs<SUMaskView>();
    NSNotificationCenter::defaultCenter()->addObserver(shared_from_this(), UIDeviceOrientationDidChangeNotification,
        [weakSelf](const NSNotification&) {
            if (auto self = weakSelf.lock())
                self->deviceOrientationDidChange();
        });
}

void SUMaskView::unregisterFromNotifications()
{
    NSNotificationCenter::defaultCenter()->removeObserver(this, UIDeviceOrientationDidChangeNotification);
}

std::shared_ptr<UIWindow> SUMaskView::getWindow()
{
    // Created lazily; removeViewAndDisvisibleWindow resets it, so each show after a dismissal gets
    // a new window.
    if (!window_) {
        window_ = UIView::create<UIWindow>(UIScreen::mainScreen().bounds());
        window_->setWindowLevel(UIWindowLevelStatusBar);
    }
    return window_;
}

void SUMaskView::showViewAnimated(bool animated)
{
    auto self = sharedAs<SUMaskView>();
    auto window = getWindow();
    // An animated dismissal leaves the alpha at 0, so a repeated show has to restore it.
    setAlpha(1);
    window->addSubview(self);
    window->makeKeyAndVisible();
    // The content is held weakly and is added only while it is still alive.
    if (auto content = contentView())
        addSubview(content);
    // The rotation is applied before any animation, so the content's centre is placed against the
    // rotated bounds.
    setTransformForCurrentOrientation(animated);
    if (!animated)
        return;
    if (showAnimatedType_ == kFade) {
        setAlpha(0);
        UIView::animateWithDuration(kFadeSeconds, [this] { setAlpha(1); });
    } else if (showAnimatedType_ == kBounce) {
        auto content = contentView();
        // Without content there is nothing to bounce, and the mask appears at once at full alpha.
        if (!content)
            return;
        auto bounce = CAKeyframeAnimation::animationWithKeyPath(kBounceKeyPath);
        // The scale rises from 0 to an overshoot of 1.3, dips to 0.5, then settles at 1, all
        // within 0.55 seconds.
        bounce->setValues({ 0, 0.5, 1.3, 1, 0.5, 1 });
        bounce->setDuration(kBounceSeconds);
        bounce->setDelegate(std::static_pointer_cast<CAAnimationDelegate>(self));
        content->layer()->addAnimation(bounce, kBounceKey);
    }
}

void SUMaskView::dismissViewAnimated(bool animated)
{
    if (!animated) {
        removeViewAndDisvisibleWindow();
        return;
    }
    // The completion holds a strong pointer, so the mask lives until the fade ends even if the
    // caller lets go of it.
    auto self = sharedAs<SUMaskView>();
    UIView::animateWithDuration(kFadeSeconds, 0, UIViewAnimationOptionCurveLinear, [this] { setAlpha(0); },
        [self](bool) { self->removeViewAndDisvisibleWindow(); });
}

void SUMaskView::removeViewAndDisvisibleWindow()
{
    // A second call, such as a fade completing after an unanimated removal, does nothing here.
    if (!superview())
        return;
    // Keeps the mask alive while it leaves the window, which may hold its last strong reference.
    auto self = shared_from_this();
    if (auto content = contentView())
        content->removeFromSuperview();
    removeFromSuperview();
    // The key window is handed on only when the mask's own window holds it, so a window that
    // became key meanwhile keeps it.
    if (window_ && window_->isKeyWindow())
        giveKeyWindowBack();
    if (window_)
        window_->setHidden(true);
    window_.reset();
}

void SUMaskView::giveKeyWindowBack()
{
    auto windows = UIApplication::sharedApplication()->windows();
    SULog::logLevel(kMaskVerboseLevel, kRemovalTag, "windows {}", describeWindows(windows));
    SULog::logLevel(kMaskDebugLevel, kRemovalTag, "windows {}", describeWindows(windows));
    // Text-effects and advertisement windows are never made key.
    std::erase_if(windows, [](const auto& window) {
        auto name = window->className();
        return name == kTextEffectsWindowClassName || name == kAdvertisementWindowClassName;
    });
    // The last remaining window is dropped and the one before it becomes key; example: [app, text
    // effects, mask] filters to [app, mask], then to [app], and app becomes key.
    if (!windows.empty())
        windows.pop_back();
    if (!windows.empty())
        windows.back()->makeKeyAndVisible();
}

void SUMaskView::viewTap(UITapGestureRecognizer&)
{
    if (touchDissmissView_)
        dismissViewAnimated(true);
}

// Returns true for every touch, so the recogniser gets all taps.
bool SUMaskView::gestureRecognizerShouldReceiveTouch(UITapGestureRecognizer&)
{
    return true;
}

void SUMaskView::deviceOrientationDidChange()
{
    auto parent = superview();
    if (!parent)
        return;
    // When the parent is a view other than a window, the mask is only resized to the parent's
    // bounds, with no rotation.
    if (!std::dynamic_pointer_cast<UIWindow>(parent)) {
        setFrame(parent->bounds());
        setNeedsDisplay();
        return;
    }
    setTransformForCurrentOrientation(true);
}

void SUMaskView::setTransformForCurrentOrientation(bool animated)
{
    // Starting from the parent's bounds lets the swap below work on the unrotated size.
    if (auto parent = superview()) {
        setBounds(parent->bounds());
        setNeedsDisplay();
    }
    double angle = 0;
    // Portrait and any other orientation keep an angle of 0.
    switch (UIApplication::sharedApplication()->statusBarOrientation()) {
    case UIInterfaceOrientation::LandscapeRight:
        angle = std::numbers::pi / 2;
        break;
    case UIInterfaceOrientation::LandscapeLeft:
        angle = -std::numbers::pi / 2;
        break;
    case UIInterfaceOrientation::PortraitUpsideDown:
        angle = std::numbers::pi;
        break;
    default:
        break;
    }
    // Landscape swaps width and height, e.g. 320 by 568 becomes 568 by 320, and the quarter turn
    // then lays that across the portrait window.
    if (angle == std::numbers::pi / 2 || angle == -std::numbers::pi / 2) {
        CGRect current = bounds();
        setBounds(CGRectMake(0, 0, current.size.height, current.size.width));
    }
    rotationTransform_ = CGAffineTransformMakeRotation(angle);
    // Shared by the animated and the immediate path: sets the rotation and recentres the content
    // on the mask's bounds.
    auto apply = [this] {
        setTransform(rotationTransform_);
        if (auto content = contentView())
            content->setCenter(CGPointMake(CGRectGetMidX(bounds()), CGRectGetMidY(bounds())));
    };
    if (animated)
        UIView::animateWithDuration(kRotationSeconds, apply);
    else
        apply();
}
