#pragma once

#include "platform/uikit/UIViewController.h"
#include "shared_utils/ui/SUProcessingView.h"

#include <memory>

// One busy indicator per controller, over its view or over the window that holds it.
namespace SUProcessView {

void showProcessViewToView(const std::shared_ptr<UIViewController>& controller);
void showProcessViewToWindow(const std::shared_ptr<UIViewController>& controller);
void hideProcessView(UIViewController& controller);
bool isShowingProgressView(const UIViewController& controller);
std::shared_ptr<SUProcessingView> processView(const UIViewController& controller);
void setProcessView(UIViewController& controller, std::shared_ptr<SUProcessingView> indicator);

}
