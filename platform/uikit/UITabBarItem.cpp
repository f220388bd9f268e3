/*
 * Returns the title text attributes stored for a state, or empty attributes when none were set for
 * it.
 */
#include "platform/uikit/UITabBarItem.h"

UITabBarItem::TextAttributes UITabBarItem::titleTextAttributesForState(UIControlState state) const
{
    auto found = titleTextAttributes_.find(state);
    return found == titleTextAttributes_.end() ? TextAttributes {} : found->second;
}
