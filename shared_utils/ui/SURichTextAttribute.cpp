/*
 * Holds the style and touch targets of one text range: an optional font, a list of per-state
 * colours searched by state, and a list of target-action entries. A view sets state_ and reads
 * currentColor(). On a touch it calls sendActionsForControlEvents, which fires only the entries
 * registered for that exact event.
 */
#include "shared_utils/ui/SURichTextAttribute.h"

#include <algorithm>

CGFloat SURichTextAttribute::fontSize() const
{
    // Zero when the range has no font of its own.
    return font_ ? font_->pointSize() : 0;
}

void SURichTextAttribute::setFontSize(CGFloat size)
{
    font_ = UIFont::systemFontOfSize(size);
}

UIColor SURichTextAttribute::currentColor() const
{
    return colorForState(state_).value_or(UIColor::blackColor());
}

std::optional<UIColor> SURichTextAttribute::colorForState(unsigned long state) const
{
    // A linear search in which the first entry with this state wins.
    auto entry = std::find_if(colors_.begin(), colors_.end(), [state](const auto& color) { return color.state() == state; });
    if (entry == colors_.end())
        return std::nullopt;
    return entry->color();
}

void SURichTextAttribute::setColor(std::optional<UIColor> color, unsigned long state)
{
    auto entry = std::find_if(colors_.begin(), colors_.end(), [state](const auto& stored) { return stored.state() == state; });
    if (entry == colors_.end()) {
        // Clearing a state that has no entry does nothing.
        if (color)
            colors_.emplace_back(*color, state);
        return;
    }
    if (color)
        entry->setColor(*color);
    else
        colors_.erase(entry);
}

void SURichTextAttribute::addTarget(const std::shared_ptr<NSObject>& target, SUTargetActionObject::Action action,
    unsigned long event)
{
    targets_.push_back(SUTargetActionObject::objectWithTarget(target, std::move(action), event));
}

void SURichTextAttribute::removeTarget(const std::shared_ptr<NSObject>& target,
    const SUTargetActionObject::Action& action, unsigned long event)
{
    std::erase(targets_, SUTargetActionObject::objectWithTarget(target, action, event));
}

void SURichTextAttribute::sendActionsForControlEvents(unsigned long event, const std::shared_ptr<NSObject>& first,
    const std::shared_ptr<NSObject>& second)
{
    if (!userInteractionEnabled_)
        return;
    auto self = shared_from_this();
    // Iterates over a copy, so a target that adds or removes targets while it is being called
    // cannot disturb the loop.
    for (const auto& entry : std::vector(targets_)) {
        auto target = entry.target();
        // Entries whose target is gone, or whose action has no send function, are skipped.
        if (entry.event() != event || !target || !entry.action().send)
            continue;
        entry.action().send(*target, { first ? first : self, second });
    }
}

bool SURichTextAttribute::isEqual(const std::shared_ptr<NSObject>& other) const
{
    if (other.get() == this)
        return true;
    auto* attribute = dynamic_cast<const SURichTextAttribute*>(other.get());
    // An attribute of another type is never equal.
    return attribute && attribute->range_ == range_;
}
