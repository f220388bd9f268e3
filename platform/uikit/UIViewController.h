#pragma once

#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIResponder.h"
#include "platform/uikit/UITabBarItem.h"
#include "platform/uikit/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UINavigationController;
class UIStoryboard;
class UIStoryboardSegue;
class UITabBarController;

// A screen: owns a view that it loads lazily, gets appearance calls from the container that
// shows it (window, navigation or tab controller, presentation), presents other controllers
// modally and performs the segues of its storyboard scene.
class UIViewController : public UIResponder {
public:
    using Completion = std::function<void()>;
    // Builds a controller's view in code, as a storyboard scene or nib does: it sets the view,
    // the outlets and the actions.
    using ViewBuilder = std::function<void(UIViewController& owner)>;

    // A new controller of class T, with the nib it loads its view from.
    template <class T = UIViewController>
    static std::shared_ptr<T> create(std::optional<std::string> nibName = std::nullopt)
    {
        auto controller = std::make_shared<T>();
        controller->nibName_ = std::move(nibName);
        return controller;
    }

    // The view, loaded on first use.
    std::shared_ptr<UIView> view();
    void setView(std::shared_ptr<UIView> view);
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded();
    // Builds the view: the scene's view builder, the nib, or a plain view of the screen's size.
    virtual void loadView();
    virtual void viewDidLoad() { }
    virtual void viewWillAppear(bool) { }
    virtual void viewDidAppear(bool) { }
    // After the view has laid out its subviews.
    virtual void viewDidLayoutSubviews() { }
    virtual void viewWillDisappear(bool) { }
    virtual void viewDidDisappear(bool) { }
    // Containers drive appearance through these; they reach the visible children too.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();

    const std::optional<std::string>& nibName() const { return nibName_; }
    void setViewBuilder(ViewBuilder builder) { viewBuilder_ = std::move(builder); }
    const std::optional<std::string>& title() const { return title_; }
    virtual void setTitle(std::optional<std::string> title);
    UINavigationItem& navigationItem() { return navigationItem_; }
    // The item that stands for this controller on a tab bar controller's bar.
    const std::shared_ptr<UITabBarItem>& tabBarItem() const { return tabBarItem_; }
    // Whether the containers inset the scroll views of this screen below their bars.
    bool automaticallyAdjustsScrollViewInsets() const { return automaticallyAdjustsScrollViewInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { automaticallyAdjustsScrollViewInsets_ = adjusts; }
    std::shared_ptr<UIStoryboard> storyboard() const { return storyboard_; }
    void setStoryboard(std::shared_ptr<UIStoryboard> storyboard, std::string sceneIdentifier);
    const std::string& sceneIdentifier() const { return sceneIdentifier_; }

    // Containment.
    std::shared_ptr<UIViewController> parentViewController() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<UIViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(const std::shared_ptr<UIViewController>& child);
    void removeFromParentViewController();
    std::shared_ptr<UINavigationController> navigationController() const;
    std::shared_ptr<UITabBarController> tabBarController() const;

    // Modal presentation, from the outermost container. A controller that already presents
    // one refuses another. Completions run on the run loop.
    void presentViewController(const std::shared_ptr<UIViewController>& controller, bool animated, Completion completion = nullptr);
    // Dismisses what this controller presents, or, when it presents nothing, itself.
    void dismissViewControllerAnimated(bool animated, Completion completion = nullptr);
    std::shared_ptr<UIViewController> presentedViewController() const;
    std::shared_ptr<UIViewController> presentingViewController() const { return presenting_.lock(); }

    // Segues of the storyboard scene. Triggered segues (a connected control) ask
    // shouldPerformSegueWithIdentifier first; performSegueWithIdentifier does not.
    void performSegueWithIdentifier(const std::string& identifier, const std::shared_ptr<NSObject>& sender);
    void triggerSegueWithIdentifier(const std::string& identifier, const std::shared_ptr<NSObject>& sender);
    virtual bool shouldPerformSegueWithIdentifier(const std::string&, const std::shared_ptr<NSObject>&) { return true; }
    virtual void prepareForSegue(UIStoryboardSegue&, const std::shared_ptr<NSObject>&) { }

    // The controller's view is in a window.
    bool isViewOnScreen() const;
    std::shared_ptr<UIResponder> nextResponder() const override;

protected:
    // The children that appear and disappear with this controller.
    virtual std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const { return {}; }
    // Shows the child's view inside this controller's view, following its size: over the other
    // subviews, or at the index given.
    void embedChildView(const std::shared_ptr<UIViewController>& child, const CGRect& frame);
    void embedChildView(const std::shared_ptr<UIViewController>& child, const CGRect& frame, size_t index);
    // Replaces the shown child's view by the next one's, with appearance calls while on screen.
    // The next view takes the shown one's place among the subviews (the bottom when none was
    // shown), so that what lies over the content, such as a popup presented while the next
    // child was about to appear, stays over it.
    void transitionBetweenChildren(const std::shared_ptr<UIViewController>& shown, const std::shared_ptr<UIViewController>& next,
        const CGRect& frame, bool animated);
    std::shared_ptr<UIViewController> sharedController() { return sharedAs<UIViewController>(); }

private:
    std::shared_ptr<UIViewController> outermostController();
    void removePresentedView(bool animated);

    std::optional<std::string> nibName_;
    ViewBuilder viewBuilder_;
    std::shared_ptr<UIView> view_;
    std::optional<std::string> title_;
    UINavigationItem navigationItem_;
    std::shared_ptr<UITabBarItem> tabBarItem_ = std::make_shared<UITabBarItem>();
    bool automaticallyAdjustsScrollViewInsets_ = true;
    std::shared_ptr<UIStoryboard> storyboard_;
    std::string sceneIdentifier_;
    std::weak_ptr<UIViewController> parent_;
    std::vector<std::shared_ptr<UIViewController>> children_;
    std::shared_ptr<UIViewController> presented_;
    std::weak_ptr<UIViewController> presenting_;
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    Appearance appearance_ = Appearance::Disappeared;
    bool appearanceAnimated_ = false;
};
