/*
 * Makes an action holding a block operation's selector and the control events it answers.
 */
#include "core/shell/HCSBlockAction.h"

std::shared_ptr<HCSBlockAction> HCSBlockAction::actionWithSelector(std::string selector, unsigned controlEvents)
{
    auto action = std::make_shared<HCSBlockAction>();
    action->selector_ = std::move(selector);
    action->controlEvents_ = controlEvents;
    return action;
}
