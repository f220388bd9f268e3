/*
 * Keeps at most one busy indicator per controller and stores it as an object associated with that
 * controller under a private key. Showing first hides and clears any earlier indicator. It then
 * builds a new SUProcessingView on the controller's view, or on the window holding that view,
 * stores it and shows it. Hiding calls hidden() on the stored indicator and clears the
 * association, so isShowingProgressView is false again afterwards.
 */
#include "shared_utils/ui/UIViewController+SUProcessView.h"

#include "platform/uikit/UIWindow.h"

namespace SUProcessView {
namespace {

// Only the address of this constant is used, as the association key; its value is never read.
const char kControllerProcessViewKey = 0;

void showOver(const std::shared_ptr<UIViewController>& controller, bool overWindow)
{
    // This runs before the loaded check, so an earlier indicator is hidden and released even when
    // the view is not loaded and no new one is shown.
    hideProcessView(*controller);
    if (!controller->isViewLoaded())
        return;
    std::shared_ptr<UIView> host = controller->view();
    if (overWindow)
        host = host->window();
    auto indicator = SUProcessingView::initWithView(host);
    // The indicator is stored before show(), so a hideProcessView call made at any point after
    // this can find and hide it.
    setProcessView(*controller, indicator);
    indicator->show();
}

}

void showProcessViewToView(const std::shared_ptr<UIViewController>& controller)
{
    showOver(controller, false);
}

void showProcessViewToWindow(const std::shared_ptr<UIViewController>& controller)
{
    showOver(controller, true);
}

void hideProcessView(UIViewController& controller)
{
    if (auto indicator = processView(controller))
        indicator->hidden();
    setProcessView(controller, nullptr);
}

bool isShowingProgressView(const UIViewController& controller)
{
    return processView(controller) != nullptr;
}

std::shared_ptr<SUProcessingView> processView(const UIViewController& controller)
{
    return controller.associated<SUProcessingView>(&kControllerProcessViewKey);
}

void setProcessView(UIViewController& controller, std::shared_ptr<SUProcessingView> indicator)
{
    controller.setAssociatedObject(&kControllerProcessViewKey, std::move(indicator));
}

}
