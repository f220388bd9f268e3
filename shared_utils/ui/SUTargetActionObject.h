#pragma once

#include "shared_utils/foundation/SUTargetObject.h"

#include <memory>

// A weakly held target with the action it receives for one control event of a styled range.
class SUTargetActionObject {
public:
    using Action = SUTargetObject::Selector;

    static SUTargetActionObject objectWithTarget(const std::shared_ptr<NSObject>& target, Action action,
        unsigned long event);

    std::shared_ptr<NSObject> target() const { return target_.lock(); }
    const Action& action() const { return action_; }
    unsigned long event() const { return event_; }

    // The same target object, an action of the same name and the same event.
    bool operator==(const SUTargetActionObject& other) const;

private:
    std::weak_ptr<NSObject> target_;
    Action action_;
    unsigned long event_ = 0;
};
