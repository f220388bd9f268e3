#pragma once

#include "platform/uikit/CGGeometry.h"

#include <memory>

class UILongPressGestureRecognizer;
class UIView;
class UIWindow;

enum class UITouchPhase { Began, Moved, Ended, Cancelled };

// One finger on the screen, from touch-down until it lifts: where it is in its window, where it
// was before the last move, and the view it first landed on, which receives it throughout.
// The automation driver moves the finger; the window delivers each phase.
class UITouch {
public:
    UITouch(std::shared_ptr<UIWindow> window, CGPoint location);

    UITouchPhase phase() const { return phase_; }
    std::shared_ptr<UIWindow> window() const { return window_.lock(); }
    // The view the touch landed on; nil when it landed on none.
    std::shared_ptr<UIView> view() const { return view_.lock(); }
    // The location in the view's coordinates (the window's for nil).
    CGPoint locationInView(const UIView* view) const;
    CGPoint previousLocationInView(const UIView* view) const;

    // The finger's moves, as the driver makes them.
    void moveTo(CGPoint location);
    void lift();
    void cancel();

    // The window's bookkeeping: the view hit at touch-down, the view whose tap recognisers took
    // the touch instead, or the long-press recogniser that did, and whether any responder handled it.
    void setView(const std::shared_ptr<UIView>& view) { view_ = view; }
    std::shared_ptr<UIView> recognizerView() const { return recognizerView_.lock(); }
    void setRecognizerView(const std::shared_ptr<UIView>& view) { recognizerView_ = view; }
    std::shared_ptr<UILongPressGestureRecognizer> pressRecognizer() const { return pressRecognizer_.lock(); }
    void setPressRecognizer(const std::shared_ptr<UILongPressGestureRecognizer>& recognizer) { pressRecognizer_ = recognizer; }
    CGPoint startLocation() const { return start_; }
    bool isHandled() const { return handled_; }
    void setHandled(bool handled) const { handled_ = handled; }

private:
    CGPoint convert(CGPoint inWindow, const UIView* view) const;

    std::weak_ptr<UIWindow> window_;
    std::weak_ptr<UIView> view_;
    std::weak_ptr<UIView> recognizerView_;
    std::weak_ptr<UILongPressGestureRecognizer> pressRecognizer_;
    UITouchPhase phase_ = UITouchPhase::Began;
    CGPoint start_;
    CGPoint location_;
    CGPoint previous_;
    // Set by the responder chain while a phase is delivered.
    mutable bool handled_ = false;
};
