#pragma once

#include "platform/foundation/NSObject.h"
#include "platform/foundation/NSTimer.h"
#include "platform/uikit/CGGeometry.h"

#include <functional>
#include <memory>

class UIView;

enum class UIGestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed };

// Recognises a finger held on the view it is added to for at least the minimum press duration,
// and sends its action to a weakly held target as the press begins, moves and ends (read the
// state in the action). The recogniser stays with its view (in the view's associated objects):
//
//   auto press = UILongPressGestureRecognizer::create(cell, &Cell::onPressed);
//   press->setMinimumPressDuration(0);
//   UILongPressGestureRecognizer::addToView(cell, press);
//
// The window hands it the touches that land in its view; while it holds a touch, the view
// under the finger gets none of it.
class UILongPressGestureRecognizer : public NSObject {
public:
    static constexpr double kDefaultMinimumPressDuration = 0.5;
    // How far the finger may wander before the press begins.
    static constexpr CGFloat kAllowableMovement = 10;

    // The action is a member of T taking the recogniser.
    template <class T>
    static std::shared_ptr<UILongPressGestureRecognizer> create(const std::shared_ptr<T>& target,
        void (T::*action)(UILongPressGestureRecognizer&))
    {
        auto recognizer = std::make_shared<UILongPressGestureRecognizer>();
        recognizer->target_ = target;
        recognizer->action_ = [action](NSObject& object, UILongPressGestureRecognizer& sender) {
            (static_cast<T&>(object).*action)(sender);
        };
        return recognizer;
    }

    static void addToView(const std::shared_ptr<UIView>& view, const std::shared_ptr<UILongPressGestureRecognizer>& recognizer);
    // The view's recogniser, if it has one.
    static std::shared_ptr<UILongPressGestureRecognizer> recognizerOfView(const UIView& view);

    std::shared_ptr<UIView> view() const { return view_.lock(); }
    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
    UIGestureRecognizerState state() const { return state_; }

    // The finger's phases, as the window delivers them; the distance is from where it landed.
    void touchBegan();
    void touchMoved(CGFloat distance);
    void touchEnded();
    void touchCancelled();

private:
    void moveTo(UIGestureRecognizerState state);

    std::weak_ptr<NSObject> target_;
    std::function<void(NSObject&, UILongPressGestureRecognizer&)> action_;
    std::weak_ptr<UIView> view_;
    double minimumPressDuration_ = kDefaultMinimumPressDuration;
    UIGestureRecognizerState state_ = UIGestureRecognizerState::Possible;
    std::shared_ptr<NSTimer> pressTimer_;
};
