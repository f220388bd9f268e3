#pragma once

#include "platform/foundation/ClassName.h"
#include "platform/uikit/UIViewController.h"

#include <memory>
#include <string>

// Controllers made from nibs named after their classes, and the controller on top of a
// hierarchy of containers and presentations.
namespace SUViewControllerCategory {

// A new controller of class T that loads its view from the nib.
template <class T>
std::shared_ptr<T> loadViewControllerFromNibWithName(const std::string& nibName)
{
    return UIViewController::create<T>(nibName);
}

template <class T>
std::shared_ptr<T> loadViewControllerFromNib()
{
    return loadViewControllerFromNibWithName<T>(kovaline::classNameOf<T>());
}

// What presents over it, the top of a navigation controller, the selected tab, followed down.
std::shared_ptr<UIViewController> findBestViewController(const std::shared_ptr<UIViewController>& controller);
// findBestViewController of the key window's root controller.
std::shared_ptr<UIViewController> currentViewController();

}
