/*
 * Loads views from nibs by class name, sets layer borders, and walks up the superview chain to
 * find the controller that owns a view.
 */
#include "shared_utils/ui/UIView+SUViewCategory.h"

#include "platform/uikit/UINib.h"

namespace SUViewCategory {

std::shared_ptr<UIView> initWithNibName(const std::string& nibName, const std::string& className)
{
    auto objects = UINib::loadNibNamed(nibName, nullptr);
    // Searches from the end, so the last matching top-level object wins. A match that is not a
    // UIView casts to nil rather than continuing the search.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if ((*it)->className() == className)
            return std::dynamic_pointer_cast<UIView>(*it);
    }
    return nullptr;
}

void setView(const std::shared_ptr<UIView>& view, float borderWidth, const UIColor& borderColor)
{
    if (!view)
        return;
    view->layer()->setBorderWidth(borderWidth);
    view->layer()->setBorderColor(borderColor);
}

std::shared_ptr<UIViewController> getContainerViewController(const UIView& view)
{
    for (auto current = view.superview(); current; current = current->superview()) {
        // A view's next responder is a controller only when the view is that controller's root
        // view. The walk starts at the superview, so the view itself is skipped.
        if (auto controller = std::dynamic_pointer_cast<UIViewController>(current->nextResponder()))
            return controller;
    }
    return nullptr;
}

}
