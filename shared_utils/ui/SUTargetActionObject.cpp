/*
 * Builds a control-event record and compares two records, using only the action's name, because
 * its callable part cannot be compared.
 */
#include "shared_utils/ui/SUTargetActionObject.h"

SUTargetActionObject SUTargetActionObject::objectWithTarget(const std::shared_ptr<NSObject>& target, Action action,
    unsigned long event)
{
    SUTargetActionObject object;
    object.target_ = target;
    object.action_ = std::move(action);
    object.event_ = event;
    return object;
}

bool SUTargetActionObject::operator==(const SUTargetActionObject& other) const
{
    // Both targets are locked, so two records whose targets have both expired compare equal when
    // their names and events match.
    return target() == other.target() && action_.name == other.action_.name && event_ == other.event_;
}
