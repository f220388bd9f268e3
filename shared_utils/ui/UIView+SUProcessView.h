#pragma once

#include "platform/uikit/UIView.h"
#include "shared_utils/ui/SUProcessingView.h"

#include <memory>

// One busy indicator per view, shown over the view itself.
namespace SUProcessView {

void showProcessView(const std::shared_ptr<UIView>& view);
void hiddenProcessView(UIView& view);
bool isShowingProgressView(const UIView& view);
std::shared_ptr<SUProcessingView> processView(const UIView& view);
void setProcessView(UIView& view, std::shared_ptr<SUProcessingView> indicator);

}
