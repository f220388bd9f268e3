#pragma once

#include "core/shell/HCSBlockAction.h"
#include "platform/uikit/UIControl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Blocks in place of target and action on any control. The first block moves the control into
// a derived class "<class>_UIControlBlocks", shared by every control of its class, which gets
// one new operation per block; the control still reports its own class, and returns to it
// when its last block goes. A control that goes away takes its blocks with it.
//
//   auto action = Blocks::addActionForControlEvents(*button, UIControlEventTouchUpInside,
//       [](UIControl& sender, const UIEvent* event) { ... });   // event: none when sent in code
//   Blocks::removeAction(*button, action);
namespace Blocks {

using Block = std::function<void(UIControl& sender, const UIEvent* event)>;

// The record of the new block action; nullptr when its operation could not be added.
std::shared_ptr<HCSBlockAction> addActionForControlEvents(UIControl& control, unsigned controlEvents, Block block);
void removeAction(UIControl& control, const std::shared_ptr<HCSBlockAction>& action);
// Every block action of the control, in order.
void removeAllActions(UIControl& control);
// The control's block actions, made empty on first use.
std::vector<std::shared_ptr<HCSBlockAction>>& actionsArray(UIControl& control);
// The class the control runs as: its derived block class while it has block actions.
std::string runtimeClassName(const UIControl& control);

}
