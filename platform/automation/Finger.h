#pragma once

#include "platform/uikit/CGGeometry.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

#include <memory>

namespace kovaline {

// A finger held on a window: put down at once, then moved and lifted by its holder, so that the
// run loop may turn in between (the display pass draws what the touch changed), as it does between
// the events of a real finger. Let go without lifting, the touch is cancelled.
//
//   auto finger = screen.press("pad", CGPointMake(40, 40));
//   finger->moveTo(CGPointMake(120, 40));
//   loop.runUntilIdle();          // the pad draws the line so far
//   finger->lift();
class Finger {
public:
    // Puts the finger down on the view's window at a point of the view (in its coordinates).
    Finger(const std::shared_ptr<UIView>& view, CGPoint point);
    ~Finger();
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    // Whether the touch landed on a view.
    bool isDown() const { return touch_.view() != nullptr; }
    // Moves to a point of the view it was put down on (its coordinates).
    void moveTo(CGPoint point);
    // Lifts the finger. True when something took the touch (a control, a row, a tab, a tap
    // recogniser, a view that handles touches).
    bool lift();

private:
    CGPoint inWindow(CGPoint point) const;

    std::shared_ptr<UIView> view_;
    std::shared_ptr<UIWindow> window_;
    UITouch touch_;
    bool lifted_ = false;
};

}
