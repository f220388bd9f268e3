#pragma once

#include "platform/foundation/ClassName.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

#include <memory>
#include <string>

// Views made from nibs named after their classes, border styling, and the controller a view
// belongs to.
namespace SUViewCategory {

// The last top-level object of the nib whose class name equals className; nil when the nib
// gives no objects or none matches.
std::shared_ptr<UIView> initWithNibName(const std::string& nibName, const std::string& className);

template <class T>
std::shared_ptr<T> initWithNibName(const std::string& nibName)
{
    return std::dynamic_pointer_cast<T>(initWithNibName(nibName, kovaline::classNameOf<T>()));
}

// The same from the nib named after the class.
template <class T>
std::shared_ptr<T> initFromNib()
{
    return initWithNibName<T>(kovaline::classNameOf<T>());
}

// Sets the layer border; nothing for a nil view.
void setView(const std::shared_ptr<UIView>& view, float borderWidth, const UIColor& borderColor);

// From the superview upwards: the controller of the first view that is a controller's root view.
// A controller's own root view therefore gets the controller above its controller.
std::shared_ptr<UIViewController> getContainerViewController(const UIView& view);

}
