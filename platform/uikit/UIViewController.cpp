/*
 * Runs a controller's life around its view: the view is built on first request, appearance calls
 * move a four-state machine and reach the children a container names, and containment and modal
 * presentation keep strong links downward and weak links upward. Presentation starts from the
 * outermost container and adds the presented view to the window over everything else. Dismissal
 * unwinds any chain of presentations deepest first. Completions are handed to the run loop rather
 * than called at once.
 */
#include "platform/uikit/UIViewController.h"

#include "platform/foundation/NSRunLoop.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINib.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIStoryboardSegue.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UIWindow.h"

#include <algorithm>

namespace {

// A null completion is dropped; any other is handed to the main run loop instead of being called
// now.
void postCompletion(UIViewController::Completion completion)
{
    if (completion)
        NSRunLoop::mainRunLoop().post(std::move(completion));
}

}

std::shared_ptr<UIView> UIViewController::view()
{
    loadViewIfNeeded();
    return view_;
}

void UIViewController::setView(std::shared_ptr<UIView> view)
{
    // The old view's back pointer is cleared only while it still points here, so a view already
    // taken over by another controller keeps its new owner.
    if (view_ && view_->viewController().get() == this)
        view_->setViewController({});
    view_ = std::move(view);
    if (view_)
        view_->setViewController(sharedAs<UIViewController>());
}

void UIViewController::loadViewIfNeeded()
{
    if (view_)
        return;
    // Holds a strong reference to this controller while the view is built and viewDidLoad runs.
    auto self = sharedController();
    loadView();
    // When neither builder nor nib set a view, a plain view the size of the main screen is used,
    // so viewDidLoad always finds a view.
    if (!view_)
        setView(UIView::create(UIScreen::mainScreen().bounds()));
    viewDidLoad();
}

void UIViewController::loadView()
{
    // A view builder wins over the nib name; with neither, the view stays unset for
    // loadViewIfNeeded to fill.
    if (viewBuilder_) {
        viewBuilder_(*this);
        return;
    }
    if (nibName_)
        UINib::loadNibNamed(*nibName_, shared_from_this());
}

void UIViewController::beginAppearanceTransition(bool isAppearing, bool animated)
{
    // A second begin in the same direction, in progress or done, is ignored and not passed to the
    // children, so repeated container calls fire each will-call once.
    if (isAppearing && (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared))
        return;
    if (!isAppearing && (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared))
        return;
    appearance_ = isAppearing ? Appearance::Appearing : Appearance::Disappearing;
    // Remembered so the matching did-call gets the same flag as the will-call.
    appearanceAnimated_ = animated;
    if (isAppearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    for (const auto& child : childrenForAppearance())
        child->beginAppearanceTransition(isAppearing, animated);
}

void UIViewController::endAppearanceTransition()
{
    // Only an in-progress state completes; from a settled state no did-call fires, but the
    // children are still ended.
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    }
    for (const auto& child : childrenForAppearance())
        child->endAppearanceTransition();
}

void UIViewController::setTitle(std::optional<std::string> title)
{
    title_ = title;
    navigationItem_.setTitle(std::move(title));
}

void UIViewController::setStoryboard(std::shared_ptr<UIStoryboard> storyboard, std::string sceneIdentifier)
{
    storyboard_ = std::move(storyboard);
    sceneIdentifier_ = std::move(sceneIdentifier);
}

void UIViewController::addChildViewController(const std::shared_ptr<UIViewController>& child)
{
    if (!child || child.get() == this)
        return;
    // Detaching first keeps a child in one children list at most; adding it again to the same
    // parent moves it to the end.
    child->removeFromParentViewController();
    children_.push_back(child);
    // The parent link is weak and the children list strong, so the parent owns the child without a
    // cycle.
    child->parent_ = sharedController();
}

void UIViewController::removeFromParentViewController()
{
    auto parent = parent_.lock();
    if (!parent)
        return;
    auto self = sharedController();
    // Erases by shared pointer equality, which is why this controller's own shared pointer is
    // fetched.
    std::erase(parent->children_, self);
    parent_.reset();
}

void UIViewController::embedChildView(const std::shared_ptr<UIViewController>& child, const CGRect& frame)
{
    // An index equal to the subview count appends, putting the child's view over the other
    // subviews.
    embedChildView(child, frame, view()->subviews().size());
}

void UIViewController::embedChildView(const std::shared_ptr<UIViewController>& child, const CGRect& frame, size_t index)
{
    auto childView = child->view();
    childView->setFrame(frame);
    childView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    view()->insertSubviewAtIndex(childView, index);
}

void UIViewController::transitionBetweenChildren(const std::shared_ptr<UIViewController>& shown,
    const std::shared_ptr<UIViewController>& next, const CGRect& frame, bool animated)
{
    // Nothing happens for the same child or while this controller has no view; appearance calls
    // are made only when the view is in a window.
    if (shown == next || !isViewLoaded())
        return;
    bool onScreen = isViewOnScreen();
    size_t place = 0;
    if (shown && shown->isViewLoaded() && shown->view()->superview() == view_) {
        if (onScreen)
            shown->beginAppearanceTransition(false, animated);
        const auto& subviews = view_->subviews();
        // E.g. with subviews [content, popup] and content shown, place is 0, so the next view is
        // inserted at 0 and stays under the popup; with no shown child place stays 0, the bottom.
        place = static_cast<size_t>(std::find(subviews.begin(), subviews.end(), shown->view()) - subviews.begin());
        shown->view()->removeFromSuperview();
        if (onScreen)
            shown->endAppearanceTransition();
    }
    if (!next)
        return;
    // Loaded before the begin call so viewDidLoad precedes viewWillAppear.
    next->loadViewIfNeeded();
    if (onScreen)
        next->beginAppearanceTransition(true, animated);
    embedChildView(next, frame, place);
    if (onScreen)
        next->endAppearanceTransition();
}

std::shared_ptr<UINavigationController> UIViewController::navigationController() const
{
    // The nearest ancestor of that class, this controller excluded; nullptr when there is none.
    for (auto current = parentViewController(); current; current = current->parentViewController()) {
        if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(current))
            return navigation;
    }
    return nullptr;
}

std::shared_ptr<UITabBarController> UIViewController::tabBarController() const
{
    for (auto current = parentViewController(); current; current = current->parentViewController()) {
        if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(current))
            return tabs;
    }
    return nullptr;
}

std::shared_ptr<UIViewController> UIViewController::outermostController()
{
    auto current = sharedController();
    while (auto parent = current->parentViewController())
        current = parent;
    return current;
}

void UIViewController::presentViewController(const std::shared_ptr<UIViewController>& controller, bool animated, Completion completion)
{
    auto presenter = outermostController();
    // Refused without running the completion when the controller is null, the outermost container
    // already presents one, or the controller is already presented.
    if (!controller || presenter->presented_ || controller->presentingViewController())
        return;
    presenter->presented_ = controller;
    controller->presenting_ = presenter;
    // The links are set even off screen; the view is installed only when the presenter's already
    // loaded view is in a window, and the presenter's view is not loaded just to check.
    if (auto window = presenter->isViewLoaded() ? presenter->view()->window() : nullptr) {
        auto presentedView = controller->view();
        presentedView->setFrame(window->bounds());
        // The presented controller covers the whole window: the presenter's screens disappear
        // beneath it and appear again when it is dismissed.
        controller->beginAppearanceTransition(true, animated);
        presenter->beginAppearanceTransition(false, animated);
        window->addSubview(presentedView);
        controller->endAppearanceTransition();
        presenter->endAppearanceTransition();
    }
    // Posted whether or not the presented view was installed.
    postCompletion(std::move(completion));
}

void UIViewController::dismissViewControllerAnimated(bool animated, Completion completion)
{
    auto presenter = outermostController();
    if (!presenter->presented_) {
        // When the outermost container presents nothing, the controller that presented it does the
        // dismissing; with neither, nothing happens and the completion is dropped.
        presenter = presenter->presentingViewController();
        if (!presenter)
            return;
    }
    presenter->removePresentedView(animated);
    postCompletion(std::move(completion));
}

void UIViewController::removePresentedView(bool animated)
{
    // Unlinked first; whatever the presented controller presents itself is dismissed before it, so
    // a chain A to B to C removes C, then B.
    auto presented = std::move(presented_);
    presented_.reset();
    if (presented->presented_)
        presented->removePresentedView(animated);
    presented->presenting_.reset();
    // Off screen only the links are cleared, with no appearance calls.
    if (!presented->isViewOnScreen())
        return;
    // Checked before the covering view goes: the presenter reappears only when its own view is in
    // a window.
    bool uncovered = isViewOnScreen();
    presented->beginAppearanceTransition(false, animated);
    if (uncovered)
        beginAppearanceTransition(true, animated);
    presented->view()->removeFromSuperview();
    presented->endAppearanceTransition();
    if (uncovered)
        endAppearanceTransition();
}

std::shared_ptr<UIViewController> UIViewController::presentedViewController() const
{
    // Walks up from this controller through its parents, so a child inside a presenting container
    // reports that container's presentation.
    for (auto current = sharedAs<const UIViewController>(); current;
         current = current->parentViewController()) {
        if (current->presented_)
            return current->presented_;
    }
    return nullptr;
}

void UIViewController::performSegueWithIdentifier(const std::string& identifier, const std::shared_ptr<NSObject>& sender)
{
    if (!storyboard_)
        return;
    // An unknown identifier gives no segue and nothing happens; prepareForSegue always runs before
    // perform.
    auto segue = storyboard_->segueFrom(sharedController(), identifier);
    if (!segue)
        return;
    prepareForSegue(*segue, sender);
    segue->perform();
}

void UIViewController::triggerSegueWithIdentifier(const std::string& identifier, const std::shared_ptr<NSObject>& sender)
{
    if (shouldPerformSegueWithIdentifier(identifier, sender))
        performSegueWithIdentifier(identifier, sender);
}

bool UIViewController::isViewOnScreen() const
{
    return view_ && view_->window() != nullptr;
}

std::shared_ptr<UIResponder> UIViewController::nextResponder() const
{
    // The view's superview continues the chain; without a loaded view the chain ends here.
    if (view_)
        return view_->superview();
    return nullptr;
}
