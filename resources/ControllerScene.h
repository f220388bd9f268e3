#pragma once

// The parts that the scene builders of the storyboards share, and the scene lines of the
// composition root.

#include "platform/foundation/ClassName.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"

#include <functional>
#include <memory>
#include <string>

namespace kovaline {

// One scene of a storyboard as the composition root registers it; the identifier is the class
// name of the scene's controller.
struct StoryboardScene {
    std::string storyboard;
    std::string identifier;
    UIStoryboard::Scene scene;
    bool isInitial = false;
};

// A scene whose controller is a new Controller with its view built by the builder when it loads.
template <class Controller>
StoryboardScene scene(std::string storyboard, UIViewController::ViewBuilder buildView)
{
    return { std::move(storyboard), classNameOf<Controller>(),
        { [](UIStoryboard&) -> std::shared_ptr<UIViewController> { return UIViewController::create<Controller>(); },
            std::move(buildView) } };
}

// The place of a screen still to come: a plain controller under the identifier its class will
// have, with its view built by the builder.
inline StoryboardScene placeholderScene(std::string storyboard, std::string identifier, UIViewController::ViewBuilder buildView)
{
    return { std::move(storyboard), std::move(identifier),
        { [](UIStoryboard&) -> std::shared_ptr<UIViewController> { return UIViewController::create(); }, std::move(buildView) } };
}

// A scene whose controller, a container such as a navigation or tab controller, is made whole
// (children included) by the maker.
template <class Container>
StoryboardScene containerScene(std::string storyboard, std::function<std::shared_ptr<Container>(UIStoryboard&)> make)
{
    return { std::move(storyboard), classNameOf<Container>(),
        { [make = std::move(make)](UIStoryboard& board) -> std::shared_ptr<UIViewController> { return make(board); },
            nullptr } };
}

// The scene as its storyboard's initial scene.
inline StoryboardScene initial(StoryboardScene scene)
{
    scene.isInitial = true;
    return scene;
}

// A new view of class View with its outlet name as identifier, added to the parent.
template <class View>
std::shared_ptr<View> addOutlet(const std::shared_ptr<UIView>& parent, const std::string& outletName, const CGRect& frame)
{
    auto view = UIView::create<View>(frame);
    view->setAccessibilityIdentifier(outletName);
    parent->addSubview(view);
    return view;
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

// A view of class View with its outlet name as identifier, added to the parent.
template <class View>
std::shared_ptr<View> outlet(const std::shared_ptr<UIView>& parent, const std::string& name, const CGRect& frame)
{
    auto view = UIView::create<View>(frame);
    view->setAccessibilityIdentifier(name);
    parent->addSubview(view);
    return view;
}

// A custom button with the title and its name as identifier, sending the screen's action on
// touch-up inside, added to the parent.
template <class Screen>
std::shared_ptr<UIButton> actionButton(const std::shared_ptr<UIView>& parent, const std::string& name, const CGRect& frame,
    const std::string& title, Screen& screen, void (Screen::*action)(UIControl&))
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setTitle(title, UIControlStateNormal);
    button->setAccessibilityIdentifier(name);
    button->addTarget(std::static_pointer_cast<Screen>(screen.shared_from_this()), action, UIControlEventTouchUpInside);
    parent->addSubview(button);
    return button;
}

}
