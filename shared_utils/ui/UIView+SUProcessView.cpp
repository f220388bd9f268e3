/*
 * Tracks one busy indicator per view in an associated value. Showing replaces any existing
 * indicator; hiding tells it to hide and drops the reference. Only that stored reference answers
 * whether one is showing.
 */
#include "shared_utils/ui/UIView+SUProcessView.h"

namespace SUProcessView {
namespace {

const char kProcessViewKey = 0;

}

void showProcessView(const std::shared_ptr<UIView>& view)
{
    // Hiding first keeps at most one indicator per view.
    hiddenProcessView(*view);
    setProcessView(*view, SUProcessingView::showWithView(view));
}

void hiddenProcessView(UIView& view)
{
    if (auto indicator = processView(view))
        indicator->hidden();
    setProcessView(view, nullptr);
}

bool isShowingProgressView(const UIView& view)
{
    return processView(view) != nullptr;
}

std::shared_ptr<SUProcessingView> processView(const UIView& view)
{
    return view.associated<SUProcessingView>(&kProcessViewKey);
}

void setProcessView(UIView& view, std::shared_ptr<SUProcessingView> indicator)
{
    view.setAssociatedObject(&kProcessViewKey, std::move(indicator));
}

}
