#pragma once

#include "platform/uikit/UIEvent.h"
#include "platform/uikit/UIView.h"

#include <functional>
#include <memory>
#include <vector>

enum UIControlState : unsigned {
    UIControlStateNormal = 0,
    UIControlStateHighlighted = 1u << 0,
    UIControlStateDisabled = 1u << 1,
    UIControlStateSelected = 1u << 2,
};

enum UIControlEvents : unsigned {
    UIControlEventTouchDown = 1u << 0,
    UIControlEventTouchUpInside = 1u << 6,
    UIControlEventTouchUpOutside = 1u << 7,
    UIControlEventValueChanged = 1u << 12,
    UIControlEventEditingDidBegin = 1u << 16,
    UIControlEventEditingChanged = 1u << 17,
    UIControlEventEditingDidEnd = 1u << 18,
    UIControlEventEditingDidEndOnExit = 1u << 19,
    UIControlEventAllEvents = 0xFFFFFFFFu,
};

// A view that sends actions to targets on control events, with a state made of the enabled,
// selected and highlighted flags. Targets are held weakly:
//
//   button->addTarget(screen, &LoginViewController::onLoginClicked, UIControlEventTouchUpInside);
//
// An action may also take the event: the touch that caused it, or none when sent in code.
class UIControl : public UIView {
public:
    using Action = std::function<void(NSObject& target, UIControl& sender)>;
    using EventAction = std::function<void(NSObject& target, UIControl& sender, const UIEvent* event)>;

    void addTarget(const std::shared_ptr<NSObject>& target, Action action, unsigned events);
    void addTarget(const std::shared_ptr<NSObject>& target, EventAction action, unsigned events);
    template <class T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*method)(UIControl& sender), unsigned events)
    {
        addTarget(std::static_pointer_cast<NSObject>(target),
            [method](NSObject& object, UIControl& sender) { (static_cast<T&>(object).*method)(sender); }, events);
    }
    // Removes the target's actions for the events (every target when target is nullptr).
    void removeTarget(const NSObject* target, unsigned events);
    // The live targets that have an action for any of the events.
    std::vector<std::shared_ptr<NSObject>> targetsForEvents(unsigned events) const;
    // Sends the actions with the event of the touch being delivered to the control, if any.
    void sendActionsForControlEvents(unsigned events);

    // A touch as the user makes it: touch-down, then touch-up inside (or outside).
    virtual void touchDown();
    virtual void touchUp(bool inside);
    // A finger on the control: touch-down as it lands, touch-up inside or outside the bounds as it lifts.
    void touchesBegan(const UITouch& touch) override;
    void touchesEnded(const UITouch& touch) override;
    void touchesCancelled(const UITouch& touch) override;

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    unsigned state() const;

private:
    struct Target {
        std::weak_ptr<NSObject> object;
        EventAction action;
        unsigned events = 0;
    };

    // Runs a touch phase's handling with the touch's event as the one being delivered.
    template <class Handling>
    void deliver(const UITouch& touch, Handling handling);

    std::vector<Target> targets_;
    const UIEvent* deliveredEvent_ = nullptr;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
};
