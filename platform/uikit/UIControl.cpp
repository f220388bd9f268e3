/*
 * Keeps target entries, each holding a weak object, an action and an event mask, and runs the
 * matching actions when events are sent. touchesBegan and touchesEnded wrap the touch in an event
 * and call touchDown or touchUp. These set highlighting before sending.
 */
#include "platform/uikit/UIControl.h"

#include "platform/uikit/UITouch.h"

#include <utility>

void UIControl::addTarget(const std::shared_ptr<NSObject>& target, Action action, unsigned events)
{
    // An empty action is dropped here, because the wrapper made from it would not be empty.
    if (!action)
        return;
    addTarget(target, EventAction([action = std::move(action)](NSObject& object, UIControl& sender, const UIEvent*) {
        action(object, sender);
    }),
        events);
}

void UIControl::addTarget(const std::shared_ptr<NSObject>& target, EventAction action, unsigned events)
{
    if (!target || !action)
        return;
    // Duplicates are not checked, so adding the same target for the same events twice runs its
    // action twice.
    targets_.push_back({ target, std::move(action), events });
}

void UIControl::removeTarget(const NSObject* target, unsigned events)
{
    for (auto& entry : targets_) {
        if (!target || entry.object.lock().get() == target)
            entry.events &= ~events;
    }
    // Entries left with no events, or whose target has been destroyed, are removed.
    std::erase_if(targets_, [](const Target& entry) { return entry.events == 0 || entry.object.expired(); });
}

std::vector<std::shared_ptr<NSObject>> UIControl::targetsForEvents(unsigned events) const
{
    std::vector<std::shared_ptr<NSObject>> found;
    for (const auto& entry : targets_) {
        auto object = entry.object.lock();
        if (object && (entry.events & events))
            found.push_back(object);
    }
    return found;
}

void UIControl::sendActionsForControlEvents(unsigned events)
{
    auto self = sharedView();
    const UIEvent* event = deliveredEvent_;
    // Iterates a copy, so an action that adds or removes targets does not disturb this pass;
    // entries removed during it still fire.
    for (const auto& entry : std::vector(targets_)) {
        if (!(entry.events & events))
            continue;
        if (auto object = entry.object.lock())
            entry.action(*object, *this, event);
    }
}

void UIControl::touchDown()
{
    if (!enabled_)
        return;
    // Highlighting changes before actions run, so they see the new state. A disabled control does
    // neither.
    setHighlighted(true);
    sendActionsForControlEvents(UIControlEventTouchDown);
}

void UIControl::touchUp(bool inside)
{
    if (!enabled_)
        return;
    setHighlighted(false);
    sendActionsForControlEvents(inside ? UIControlEventTouchUpInside : UIControlEventTouchUpOutside);
}

template <class Handling>
void UIControl::deliver(const UITouch& touch, Handling handling)
{
    const UIEvent event(touch);
    // The previous event is restored afterwards, so nested deliveries unwind in order. The pointer
    // refers to a local and holds only during handling.
    const UIEvent* outer = std::exchange(deliveredEvent_, &event);
    handling();
    deliveredEvent_ = outer;
}

void UIControl::touchesBegan(const UITouch& touch)
{
    deliver(touch, [this] { touchDown(); });
}

void UIControl::touchesEnded(const UITouch& touch)
{
    // Inside or outside is decided by the touch's location in the control's own coordinates.
    deliver(touch, [this, &touch] { touchUp(pointInside(touch.locationInView(this))); });
}

void UIControl::touchesCancelled(const UITouch&)
{
    // Cancelling only clears highlighting and sends no event.
    if (enabled_)
        setHighlighted(false);
}

void UIControl::setEnabled(bool enabled)
{
    enabled_ = enabled;
    setNeedsDisplay();
}

void UIControl::setSelected(bool selected)
{
    selected_ = selected;
    setNeedsDisplay();
}

void UIControl::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    setNeedsDisplay();
}

unsigned UIControl::state() const
{
    // The flags combine as bits: a disabled, selected control gives 2 | 4 = 6.
    unsigned state = UIControlStateNormal;
    if (highlighted_)
        state |= UIControlStateHighlighted;
    if (!enabled_)
        state |= UIControlStateDisabled;
    if (selected_)
        state |= UIControlStateSelected;
    return state;
}
