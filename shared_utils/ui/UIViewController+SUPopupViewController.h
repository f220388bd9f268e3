#pragma once

#include "platform/foundation/ClassName.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

// Any controller can show another controller's view as a modal popup over its own view:
// centred, shadowed, over a dimming background, brought in and out by one of ten animation
// types, closed by a tap outside unless forbidden, with an optional callback once it is gone.
//
//   using SUPopupViewController::AnimationType;
//   SUPopupViewController::presentPopupViewController(navigation, passwordPopup, AnimationType::Fade);
//   ...
//   SUPopupViewController::dismissPopupViewControllerWithAnimationType(navigation, AnimationType::Fade);
namespace SUPopupViewController {

// How a popup comes in and goes out; a value outside the list fades. The slides are named by
// the edge the popup comes from and the edge it leaves by.
enum class AnimationType : int32_t {
    None = 0,
    Fade = 1,
    SlideBottomTop = 2,
    SlideBottomBottom = 3,
    SlideTopTop = 4,
    SlideTopBottom = 5,
    SlideLeftLeft = 6,
    SlideLeftRight = 7,
    SlideRightLeft = 8,
    SlideRightRight = 9,
};

using Dismissed = std::function<void()>;

inline constexpr long kBackgroundViewTag = 23945;
inline constexpr double kAnimationDuration = 0.35;

void presentPopupViewController(const std::shared_ptr<UIViewController>& presenter,
    const std::shared_ptr<UIViewController>& popup, AnimationType animationType);
void presentPopupViewController(const std::shared_ptr<UIViewController>& presenter,
    const std::shared_ptr<UIViewController>& popup, AnimationType animationType, Dismissed dismissed);
// A popup already recorded, or whose view already is a direct subview of the presenter's
// view, is refused before anything is recorded.
void presentPopupViewController(const std::shared_ptr<UIViewController>& presenter,
    const std::shared_ptr<UIViewController>& popup, AnimationType animationType, bool canceledOnTouchOutside, Dismissed dismissed);
// Dismisses the presenter's topmost popup; nothing when it shows none.
void dismissPopupViewControllerWithAnimationType(const std::shared_ptr<UIViewController>& presenter, AnimationType animationType);
// The tap outside the popup, on its dismiss button.
void dismissPopupViewControllerWithAnimation(const std::shared_ptr<UIViewController>& presenter, const UIControl& sender);
// The view that receives the popups: the presenter's own view.
std::shared_ptr<UIView> topView(const std::shared_ptr<UIViewController>& presenter);

// The presenter's stacks, oldest first.
std::vector<std::shared_ptr<UIViewController>> popupViewControllers(const UIViewController& presenter);
std::vector<bool> canceledOnTouchOutsideValues(const UIViewController& presenter);
std::vector<Dismissed> dismissedBlocks(const UIViewController& presenter);

// Application-wide: the presenter of the first recorded popup that matches dismisses its
// topmost popup (which is the matched one only when nothing was stacked over it).
void dismissViewController(const std::shared_ptr<UIViewController>& popup, AnimationType animationType);
void dismissViewControllerWithName(const std::string& className, AnimationType animationType);
void dismissFirstMatching(const std::function<bool(const UIViewController&)>& match, AnimationType animationType);
void dismissLastViewControllerWithAnimationType(AnimationType animationType);

// Exactly class T: subclasses do not match.
template <class T>
void dismissViewControllerWithClass(AnimationType animationType)
{
    dismissFirstMatching([](const UIViewController& popup) { return typeid(popup) == typeid(T); }, animationType);
}

}
