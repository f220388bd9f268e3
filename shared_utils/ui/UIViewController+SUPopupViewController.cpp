/*
 * Shows a controller's view as a popup over a presenter's view and takes it away again. Each
 * presenter carries three parallel stacks in an associated value, while a shared record lists
 * every popup with its presenter in order of presentation. Presenting pushes onto both, builds an
 * overlay (dimming background, full-size dismiss button, popup view), then animates in. Dismissing
 * pops the presenter's top entry from both before animating out, and the completion removes the
 * views and runs the callback. The application-wide dismiss functions search the shared record for
 * a presenter.
 */
#include "shared_utils/ui/UIViewController+SUPopupViewController.h"

#include "platform/foundation/SharedInstances.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIScreen.h"
#include "shared_utils/ui/SUPopupBackgroundView.h"

#include <algorithm>

namespace SUPopupViewController {
namespace {

const char kPopupStacksKey = 0;

constexpr CGSize kShadowOffset { 5, 5 };
constexpr CGFloat kShadowRadius = 5;
constexpr float kShadowOpacity = 0.5f;
constexpr CGFloat kSlideBackgroundAlpha = 1.0;
// Slides bring the background to full alpha; fades and immediate shows stop at half.
constexpr CGFloat kFadeBackgroundAlpha = 0.5;

enum class Motion { Immediate, Fade, Slide };

// None is immediate, and values 2 through 9 slide. Every other value fades, including an
// out-of-range value cast from a tag.
Motion motionOf(AnimationType type)
{
    if (type == AnimationType::None)
        return Motion::Immediate;
    return type >= AnimationType::SlideBottomTop && type <= AnimationType::SlideRightRight ? Motion::Slide : Motion::Fade;
}

bool isOneOf(AnimationType type, AnimationType first, AnimationType second)
{
    return type == first || type == second;
}

// The three parallel stacks of one presenter, pushed and popped together.
struct PopupStacks {
    std::vector<std::shared_ptr<UIViewController>> popups;
    // The three vectors stay the same length: entry i of each belongs to the same popup.
    std::vector<bool> canceledOnTouchOutside;
    std::vector<Dismissed> dismissed;
};

// Every popup shown by any presenter, in order of presentation, and the last one.
struct PopupRecords {
    std::vector<std::shared_ptr<UIViewController>> popups;
    // Parallel to popups: the presenter at index i showed the popup at index i.
    std::vector<std::shared_ptr<UIViewController>> presenters;
    // The most recently presented pair, which dismissLastViewControllerWithAnimationType uses.
    std::shared_ptr<UIViewController> lastPopup;
    std::shared_ptr<UIViewController> lastPresenter;
};

PopupRecords& records()
{
    return *kovaline::sharedInstance<PopupRecords>();
}

std::shared_ptr<PopupStacks> stacksOf(const UIViewController& presenter)
{
    return presenter.associated<PopupStacks>(&kPopupStacksKey);
}

// Creates and attaches the stacks on a presenter's first popup; later calls return the same
// object.
std::shared_ptr<PopupStacks> makeStacks(UIViewController& presenter)
{
    auto stacks = stacksOf(presenter);
    if (!stacks) {
        stacks = std::make_shared<PopupStacks>();
        presenter.setAssociatedObject(&kPopupStacksKey, stacks);
    }
    return stacks;
}

bool isRecorded(const std::shared_ptr<UIViewController>& popup)
{
    const auto& popups = records().popups;
    return std::find(popups.begin(), popups.end(), popup) != popups.end();
}

CGRect centredFrame(CGSize host, CGSize popup)
{
    // For example, a 320 × 480 host and a 200 × 100 popup give an origin of (60, 190).
    return CGRectMake((host.width - popup.width) / 2, (host.height - popup.height) / 2, popup.width, popup.height);
}

// Starts centred on one axis and just past the edge named first. Left starts a whole host width
// off to the left, and every other value starts at the right edge.
CGRect slideInStartFrame(AnimationType type, CGSize host, CGSize popup)
{
    using enum AnimationType;
    CGRect frame = centredFrame(host, popup);
    if (isOneOf(type, SlideBottomTop, SlideBottomBottom))
        frame.origin.y = host.height;
    else if (isOneOf(type, SlideTopTop, SlideTopBottom))
        frame.origin.y = -popup.height;
    else if (isOneOf(type, SlideLeftLeft, SlideLeftRight))
        frame.origin.x = -host.width;
    else
        frame.origin.x = host.width;
    return frame;
}

// Ends just past the edge named second. Vertical exits re-centre horizontally, horizontal exits
// keep the current y, and values not listed leave to the left.
CGRect slideOutEndFrame(AnimationType type, CGSize host, const CGRect& current)
{
    using enum AnimationType;
    CGRect frame = current;
    CGSize popup = current.size;
    if (isOneOf(type, SlideBottomTop, SlideTopTop))
        frame = CGRect { { (host.width - popup.width) / 2, -popup.height }, popup };
    else if (isOneOf(type, SlideBottomBottom, SlideTopBottom))
        frame = CGRect { { (host.width - popup.width) / 2, host.height }, popup };
    else if (isOneOf(type, SlideLeftRight, SlideRightRight))
        frame.origin.x = host.width;
    else
        frame.origin.x = -popup.width;
    return frame;
}

void giveShadow(UIView& popupView)
{
    auto layer = popupView.layer();
    // The shadow path is built from the popup's bounds at presentation time.
    layer->setShadowPath(CGPath::withRect(popupView.bounds()));
    layer->setMasksToBounds(false);
    layer->setShadowOffset(kShadowOffset);
    layer->setShadowRadius(kShadowRadius);
    layer->setShadowOpacity(kShadowOpacity);
    layer->setShouldRasterize(true);
    // Rasterizing at the screen scale keeps the rasterized shadow sharp.
    layer->setRasterizationScale(UIScreen::mainScreen().scale());
}

std::shared_ptr<UIView> makeOverlay(const std::shared_ptr<UIViewController>& presenter, const std::shared_ptr<UIView>& popupView, AnimationType type)
{
    auto source = topView(presenter);
    CGRect bounds = source->bounds();
    unsigned flexibleSize = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;

    auto overlay = UIView::create(bounds);
    overlay->setAutoresizingMask(flexibleSize);
    overlay->setBackgroundColor(UIColor::clearColor());

    auto background = UIView::create<SUPopupBackgroundView>(bounds);
    background->setAutoresizingMask(flexibleSize);
    background->setBackgroundColor(UIColor::clearColor());
    background->setAlpha(0);
    background->setTag(kBackgroundViewTag);

    auto dismissButton = UIButton::buttonWithType(UIButtonType::Custom);
    dismissButton->setFrame(bounds);
    dismissButton->setAutoresizingMask(flexibleSize);
    dismissButton->setBackgroundColor(UIColor::clearColor());
    // The tap outside reads the type back from the tag.
    if (motionOf(type) == Motion::Slide)
        dismissButton->setTag(static_cast<long>(type));
    else if (motionOf(type) == Motion::Fade)
        dismissButton->setTag(static_cast<long>(AnimationType::Fade));

    // This order stacks the popup above the dismiss button, and the button above the background.
    // Taps on the popup stay with it; taps anywhere else hit the button.
    overlay->addSubview(background);
    overlay->addSubview(dismissButton);
    // Kept invisible until bringIn sets the start frame.
    popupView->setAlpha(0);
    overlay->addSubview(popupView);
    source->addSubview(overlay);
    dismissButton->addTarget(presenter, [](NSObject& target, UIControl& sender) {
        dismissPopupViewControllerWithAnimation(target.sharedAs<UIViewController>(), sender);
    }, UIControlEventTouchUpInside);
    return overlay;
}

// Sends didAppear only if both controllers still exist and the popup is still in the presenter's
// stack. A popup dismissed before the animation ends gets no didAppear.
void sendDidAppearIfStillShown(const std::weak_ptr<UIViewController>& weakPresenter, const std::weak_ptr<UIViewController>& weakPopup)
{
    auto presenter = weakPresenter.lock();
    auto popup = weakPopup.lock();
    if (!presenter || !popup)
        return;
    auto stacks = stacksOf(*presenter);
    if (stacks && std::find(stacks->popups.begin(), stacks->popups.end(), popup) != stacks->popups.end())
        popup->viewDidAppear(false);
}

void bringIn(const std::shared_ptr<UIViewController>& presenter, const std::shared_ptr<UIViewController>& popup,
    const std::shared_ptr<UIView>& overlay, AnimationType type)
{
    auto popupView = popup->view();
    auto background = overlay->viewWithTag(kBackgroundViewTag);
    CGSize host = topView(presenter)->bounds().size;
    CGRect centred = centredFrame(host, popupView->bounds().size);
    std::weak_ptr<UIViewController> weakPresenter = presenter;
    std::weak_ptr<UIViewController> weakPopup = popup;
    // Captured weakly, so the pending completion does not keep either controller alive.
    auto didAppear = [weakPresenter, weakPopup](bool) { sendDidAppearIfStillShown(weakPresenter, weakPopup); };

    switch (motionOf(type)) {
    case Motion::Slide:
        popupView->setFrame(slideInStartFrame(type, host, popupView->bounds().size));
        popupView->setAlpha(1);
        UIView::animateWithDuration(kAnimationDuration, 0, UIViewAnimationOptionCurveEaseOut, [&] {
            popup->viewWillAppear(false);
            background->setAlpha(kSlideBackgroundAlpha);
            popupView->setFrame(centred);
        }, didAppear);
        return;
    case Motion::Fade:
        popupView->setFrame(centred);
        popupView->setAlpha(0);
        UIView::animateWithDuration(kAnimationDuration, [&] {
            popup->viewWillAppear(false);
            background->setAlpha(kFadeBackgroundAlpha);
            popupView->setAlpha(1);
        }, didAppear);
        return;
    // Without animation, both appear callbacks run at once, in order.
    case Motion::Immediate:
        popupView->setFrame(centred);
        popup->viewWillAppear(false);
        background->setAlpha(kFadeBackgroundAlpha);
        popupView->setAlpha(1);
        popup->viewDidAppear(false);
        return;
    }
}

// Takes the presenter's topmost popup out of every record and gives it with its callback.
struct RemovedPopup {
    std::shared_ptr<UIViewController> popup;
    Dismissed dismissed;
};

// The caller must have checked that the stacks are non-empty. All three stacks pop together to
// stay parallel.
RemovedPopup removePopupViewFromRecords(const std::shared_ptr<UIViewController>& presenter)
{
    auto stacks = stacksOf(*presenter);
    RemovedPopup removed { stacks->popups.back(), stacks->dismissed.back() };
    stacks->popups.pop_back();
    stacks->canceledOnTouchOutside.pop_back();
    stacks->dismissed.pop_back();

    auto& all = records();
    auto found = std::find(all.popups.begin(), all.popups.end(), removed.popup);
    if (found != all.popups.end()) {
        auto index = found - all.popups.begin();
        all.popups.erase(found);
        // Erasing at the same index keeps the presenters parallel to the popups.
        all.presenters.erase(all.presenters.begin() + index);
    }
    if (all.lastPopup == removed.popup) {
        all.lastPopup.reset();
        all.lastPresenter.reset();
        // The last pair falls back to the newest remaining record, which may belong to a different
        // presenter.
        if (!all.popups.empty()) {
            all.lastPopup = all.popups.back();
            all.lastPresenter = all.presenters.back();
        }
    }
    return removed;
}

// The popup view leaves only the overlay it was dismissed from: shown again meanwhile, it lies
// in a new overlay and stays on screen, so it does not disappear either.
void finishDismissal(const RemovedPopup& removed, const std::shared_ptr<UIView>& popupView, const std::shared_ptr<UIView>& overlay)
{
    // The overlay was captured when dismissal started, so a different superview now means the view
    // was presented again.
    bool shownAgain = popupView->superview() != overlay;
    if (!shownAgain)
        popupView->removeFromSuperview();
    if (overlay)
        overlay->removeFromSuperview();
    if (!shownAgain)
        removed.popup->viewDidDisappear(false);
    // The callback runs last, after the views are gone and disappear is sent.
    if (removed.dismissed)
        removed.dismissed();
}

}

void presentPopupViewController(const std::shared_ptr<UIViewController>& presenter,
    const std::shared_ptr<UIViewController>& popup, AnimationType animationType)
{
    presentPopupViewController(presenter, popup, animationType, nullptr);
}

void presentPopupViewController(const std::shared_ptr<UIViewController>& presenter,
    const std::shared_ptr<UIViewController>& popup, AnimationType animationType, Dismissed dismissed)
{
    presentPopupViewController(presenter, popup, animationType, true, std::move(dismissed));
}

void presentPopupViewController(const std::shared_ptr<UIViewController>& presenter,
    const std::shared_ptr<UIViewController>& popup, AnimationType animationType, bool canceledOnTouchOutside, Dismissed dismissed)
{
    // Refuses nil controllers, a popup presenting itself, and a popup already recorded under any
    // presenter.
    if (!presenter || !popup || popup == presenter || isRecorded(popup))
        return;
    auto popupView = popup->view();
    if (popupView->superview() == topView(presenter))
        return;

    auto stacks = makeStacks(*presenter);
    stacks->popups.push_back(popup);
    stacks->canceledOnTouchOutside.push_back(canceledOnTouchOutside);
    stacks->dismissed.push_back(std::move(dismissed));
    auto& all = records();
    all.lastPopup = popup;
    all.lastPresenter = presenter;
    all.popups.push_back(popup);
    all.presenters.push_back(presenter);

    // Flexible margins on all sides keep the popup centred while the overlay resizes with the
    // host.
    popupView->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin
        | UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
    giveShadow(*popupView);
    auto overlay = makeOverlay(presenter, popupView, animationType);
    bringIn(presenter, popup, overlay, animationType);
}

void dismissPopupViewControllerWithAnimationType(const std::shared_ptr<UIViewController>& presenter, AnimationType animationType)
{
    auto stacks = presenter ? stacksOf(*presenter) : nullptr;
    if (!stacks || stacks->popups.empty())
        return;
    // Records are removed before animating, so a second dismissal during the animation takes the
    // next popup down.
    auto removed = removePopupViewFromRecords(presenter);
    auto popupView = removed.popup->view();
    // The overlay is the popup view's superview, as built by makeOverlay.
    auto overlay = popupView->superview();
    auto background = overlay ? overlay->viewWithTag(kBackgroundViewTag) : nullptr;
    auto fadeOutBackground = [background] {
        if (background)
            background->setAlpha(0);
    };
    // The removed entry is captured by value, which keeps the popup and its callback alive until
    // the completion runs.
    auto completion = [removed, popupView, overlay](bool) { finishDismissal(removed, popupView, overlay); };

    switch (motionOf(animationType)) {
    case Motion::Slide: {
        CGSize host = topView(presenter)->bounds().size;
        UIView::animateWithDuration(kAnimationDuration, 0, UIViewAnimationOptionCurveEaseIn, [&] {
            removed.popup->viewWillDisappear(false);
            popupView->setFrame(slideOutEndFrame(animationType, host, popupView->frame()));
            fadeOutBackground();
        }, completion);
        return;
    }
    case Motion::Fade:
        UIView::animateWithDuration(kAnimationDuration, [&] {
            removed.popup->viewWillDisappear(false);
            fadeOutBackground();
            popupView->setAlpha(0);
        }, completion);
        return;
    case Motion::Immediate:
        removed.popup->viewWillDisappear(false);
        fadeOutBackground();
        popupView->setAlpha(0);
        // Without animation, the completion runs synchronously before this function returns.
        completion(true);
        return;
    }
}

void dismissPopupViewControllerWithAnimation(const std::shared_ptr<UIViewController>& presenter, const UIControl& sender)
{
    auto stacks = presenter ? stacksOf(*presenter) : nullptr;
    // A tap outside is ignored when the topmost popup was presented with canceledOnTouchOutside
    // false.
    if (!stacks || stacks->canceledOnTouchOutside.empty() || !stacks->canceledOnTouchOutside.back())
        return;
    // Only a button's tag is read, and any other sender gives 0. A tag of 5 slides out as
    // SlideTopBottom; 0, 1 or any non-slide value fades.
    auto type = static_cast<AnimationType>(dynamic_cast<const UIButton*>(&sender) ? sender.tag() : 0);
    dismissPopupViewControllerWithAnimationType(presenter, motionOf(type) == Motion::Slide ? type : AnimationType::Fade);
}

std::shared_ptr<UIView> topView(const std::shared_ptr<UIViewController>& presenter)
{
    return presenter->view();
}

std::vector<std::shared_ptr<UIViewController>> popupViewControllers(const UIViewController& presenter)
{
    auto stacks = stacksOf(presenter);
    // Returns a copy; a presenter with no stacks gives an empty list.
    return stacks ? stacks->popups : std::vector<std::shared_ptr<UIViewController>> {};
}

std::vector<bool> canceledOnTouchOutsideValues(const UIViewController& presenter)
{
    auto stacks = stacksOf(presenter);
    return stacks ? stacks->canceledOnTouchOutside : std::vector<bool> {};
}

std::vector<Dismissed> dismissedBlocks(const UIViewController& presenter)
{
    auto stacks = stacksOf(presenter);
    return stacks ? stacks->dismissed : std::vector<Dismissed> {};
}

void dismissFirstMatching(const std::function<bool(const UIViewController&)>& match, AnimationType animationType)
{
    const auto& all = records();
    // Searches in order of presentation, so the oldest match's presenter is chosen. It dismisses
    // its topmost popup, whichever that is.
    for (size_t index = 0; index < all.popups.size(); ++index) {
        if (match(*all.popups[index])) {
            auto presenter = all.presenters[index];
            dismissPopupViewControllerWithAnimationType(presenter, animationType);
            return;
        }
    }
}

void dismissViewController(const std::shared_ptr<UIViewController>& popup, AnimationType animationType)
{
    dismissFirstMatching([&](const UIViewController& recorded) { return &recorded == popup.get(); }, animationType);
}

void dismissViewControllerWithName(const std::string& className, AnimationType animationType)
{
    dismissFirstMatching([&](const UIViewController& recorded) { return recorded.className() == className; }, animationType);
}

void dismissLastViewControllerWithAnimationType(AnimationType animationType)
{
    // Nothing happens when no popup is recorded.
    if (auto presenter = records().lastPresenter)
        dismissPopupViewControllerWithAnimationType(presenter, animationType);
}

}
