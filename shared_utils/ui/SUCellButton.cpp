/*
 * Makes a table cell act as a button: a press recogniser with no minimum duration highlights the
 * cell at touch-down and, when the press ends, clears the highlight and runs the registered
 * targets. Targets and their action names live in two parallel lists that adding and removing keep
 * in step.
 */
#include "shared_utils/ui/SUCellButton.h"

void SUCellButton::initWithFrame(const CGRect& frame)
{
    initWithStyle(UITableViewCellStyle::Subtitle, std::string(kReuseIdentifier));
    setFrame(frame);
    setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    textLabel()->setTextColor(UIColor::whiteColor());
    textLabel()->setBackgroundColor(UIColor::clearColor());
    setSelectionStyle(UITableViewCellSelectionStyle::Blue);
    setClipsToBounds(true);
    auto press = UILongPressGestureRecognizer::create(std::static_pointer_cast<SUCellButton>(sharedView()), &SUCellButton::onPressed);
    press->setMinimumPressDuration(0);
    UILongPressGestureRecognizer::addToView(sharedView(), press);
}

void SUCellButton::onPressed(UILongPressGestureRecognizer& recognizer)
{
    if (recognizer.state() == UIGestureRecognizerState::Began) {
        setHighlighted(true, false);
        return;
    }
    if (recognizer.state() != UIGestureRecognizerState::Ended)
        return;
    setHighlighted(false, false);
    callTargetTap();
}

void SUCellButton::callTargetTap()
{
    // Copies, so a target that adds or removes targets during its call does not disturb this loop.
    const auto targets = targets_;
    const auto actions = actions_;
    for (std::size_t i = 0; i < targets.size() && i < actions.size(); ++i) {
        // A target runs only while its selector's name still matches the paired action name.
        if (targets[i]->selector().name == actions[i])
            targets[i]->execute();
    }
}

void SUCellButton::addTargetForTap(const std::shared_ptr<NSObject>& target, const SUTargetObject::Selector& action)
{
    // A null target, an empty name or an action without a send function is ignored, and so is a
    // repeat of a target and name already held.
    if (!target || action.name.empty() || !action.send)
        return;
    for (const auto& entry : targets_) {
        if (entry->target() == target && entry->selector().name == action.name)
            return;
    }
    targets_.push_back(SUTargetObject::instanceWithTarget(target, action));
    actions_.push_back(action.name);
}

void SUCellButton::removeTargetForTap(const std::shared_ptr<NSObject>& target, const std::optional<std::string>& actionName)
{
    if (!target)
        return;
    // Walks backwards so erasing does not shift entries still to visit; with no name, every entry
    // of the target is removed.
    for (std::size_t i = targets_.size(); i-- > 0;) {
        if (targets_[i]->target() != target || (actionName && targets_[i]->selector().name != *actionName))
            continue;
        targets_.erase(targets_.begin() + static_cast<long>(i));
        if (i < actions_.size())
            actions_.erase(actions_.begin() + static_cast<long>(i));
    }
}
