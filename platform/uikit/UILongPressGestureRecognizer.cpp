/*
 * Tracks one finger through the phases the window delivers and runs a state machine. A touch
 * starts in Possible and moves to Began, Changed, then Ended or Cancelled, or it moves to Failed.
 * touchBegan either begins at once or schedules a one-shot timer for the minimum duration. After
 * that, each state change goes through moveTo, which stops any pending timer and passes every
 * state except Failed to the target's action. addToView links the recogniser and the view both
 * ways: a weak pointer back to the view, with the view holding the recogniser among its associated
 * objects.
 */
#include "platform/uikit/UILongPressGestureRecognizer.h"

#include "platform/uikit/UIView.h"

namespace {

// The key of a view's recogniser among its associated objects.
const char kRecognizerKey = 0;

}

void UILongPressGestureRecognizer::addToView(const std::shared_ptr<UIView>& view,
    const std::shared_ptr<UILongPressGestureRecognizer>& recognizer)
{
    // The back-pointer is weak, so the recogniser never keeps its view alive; the view's
    // associated object keeps the recogniser.
    recognizer->view_ = view;
    view->setAssociatedObject(&kRecognizerKey, recognizer);
}

std::shared_ptr<UILongPressGestureRecognizer> UILongPressGestureRecognizer::recognizerOfView(const UIView& view)
{
    return view.associated<UILongPressGestureRecognizer>(&kRecognizerKey);
}

void UILongPressGestureRecognizer::touchBegan()
{
    // Each new touch starts from Possible, even after an earlier press ended or failed.
    state_ = UIGestureRecognizerState::Possible;
    // A zero or negative duration begins the press inside touchBegan itself, with no timer.
    if (minimumPressDuration_ <= 0) {
        moveTo(UIGestureRecognizerState::Began);
        return;
    }
    // The timer's closure holds the recogniser weakly, so a pending timer does not keep it alive.
    std::weak_ptr<UILongPressGestureRecognizer> weak = sharedAs<UILongPressGestureRecognizer>();
    pressTimer_ = NSTimer::scheduledTimerWithTimeInterval(minimumPressDuration_, false, [weak](NSTimer&) {
        // A press that has already failed, ended or been cancelled is not begun by a late fire.
        if (auto self = weak.lock(); self && self->state_ == UIGestureRecognizerState::Possible)
            self->moveTo(UIGestureRecognizerState::Began);
    });
}

void UILongPressGestureRecognizer::touchMoved(CGFloat distance)
{
    // Before the press begins, moving strictly more than 10 points fails it. For example, 12 fails
    // and 10 does not.
    if (state_ == UIGestureRecognizerState::Possible && distance > kAllowableMovement) {
        moveTo(UIGestureRecognizerState::Failed);
        return;
    }
    // Once begun, any movement, however far, reports Changed. Small moves while still Possible
    // send nothing.
    if (state_ == UIGestureRecognizerState::Began || state_ == UIGestureRecognizerState::Changed)
        moveTo(UIGestureRecognizerState::Changed);
}

void UILongPressGestureRecognizer::touchEnded()
{
    // A finger lifted before the minimum duration fails, so a short tap never reaches the target.
    if (state_ == UIGestureRecognizerState::Began || state_ == UIGestureRecognizerState::Changed)
        moveTo(UIGestureRecognizerState::Ended);
    else
        moveTo(UIGestureRecognizerState::Failed);
}

void UILongPressGestureRecognizer::touchCancelled()
{
    if (state_ == UIGestureRecognizerState::Began || state_ == UIGestureRecognizerState::Changed)
        moveTo(UIGestureRecognizerState::Cancelled);
    else
        moveTo(UIGestureRecognizerState::Failed);
}

// Enters the state; every state but a failure is sent to the target.
void UILongPressGestureRecognizer::moveTo(UIGestureRecognizerState state)
{
    // The state is set first so the action reads the new state through state().
    state_ = state;
    // Any change, including the Began that the timer itself triggers, ends the wait.
    if (pressTimer_) {
        pressTimer_->invalidate();
        pressTimer_.reset();
    }
    if (state == UIGestureRecognizerState::Failed)
        return;
    // Holds a strong reference while the action runs, in case the action drops the recogniser's
    // other owners.
    auto self = shared_from_this();
    // With the target gone or no action, the state still changes but nothing is sent.
    auto target = target_.lock();
    if (target && action_)
        action_(*target, *this);
}
