#pragma once

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

#include <memory>
#include <vector>

namespace kovaline {

// Shows the view in a new key window of the main screen's size, as a screen shows its views:
// the update pass on the next turn of the run loop lays it out and draws it. The application
// keeps the window while it is visible.
std::shared_ptr<UIWindow> showInKeyWindow(const std::shared_ptr<UIView>& view);

// The operations of one kind that the view drew at its last display; none before the first.
template <class Operation>
std::vector<Operation> drawnOperations(const UIView& view)
{
    const auto& contents = view.layer()->contents();
    return contents ? contents->operationsOfKind<Operation>() : std::vector<Operation> {};
}

}
