#pragma once

// The parts that the scene builders of the storyboards share.

#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"

#include <memory>
#include <string>

namespace kovaline {

// A storyboard scene whose controller is a new Controller with its view built by the builder.
template <class Controller>
UIStoryboard::Scene controllerScene(UIViewController::ViewBuilder buildView)
{
    return { [](UIStoryboard&) -> std::shared_ptr<UIViewController> { return UIViewController::create<Controller>(); },
        std::move(buildView) };
}

// Gives the owner a full-screen view holding one outlet view of class View that fills it, and
// answers the outlet.
template <class View>
std::shared_ptr<View> fillWithOutlet(UIViewController& owner, const std::string& outletName)
{
    auto view = UIView::create(UIScreen::mainScreen().bounds());
    auto outlet = UIView::create<View>(view->bounds());
    outlet->setAccessibilityIdentifier(outletName);
    view->addSubview(outlet);
    owner.setView(view);
    return outlet;
}

}
