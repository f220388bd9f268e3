#pragma once

#include <vector>

class UITouch;

// What a control's action hears of the touch that caused it: the fingers on the screen. Valid
// while the action runs; an action sent in code has no event.
class UIEvent {
public:
    explicit UIEvent(const UITouch& touch) : touches_ { &touch } { }

    const std::vector<const UITouch*>& allTouches() const { return touches_; }

private:
    std::vector<const UITouch*> touches_;
};
