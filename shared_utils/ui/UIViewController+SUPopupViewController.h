#pragma once

#include "platform/foundation/ClassName.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

// Any controller can show another controller's view as a modal popup over its own view:
// centred, shadowed, over a dimming background, brought in and out by one of ten animation
// types, closed by a tap outside unless forbidden, with an optional callback once it is gone.
//
//   SUPopupViewController::presentPopupViewController(navigation, passwordPopup, 1);
//   ...
//   SUPopupViewController::dismissPopupViewControllerWithAnimationType(navigation, 1);
//
// Animation types: 0 none, 1 fade, 2 up through, 3 from and to the bottom, 4 from and to the
// top, 5 down through, 6 from and to the left, 7 left to right, 8 right to left, 9 from and to
// the right; any other value fades.
namespace SUPopupViewController {

using Dismissed = std::function<void()>;

inline constexpr long kBackgroundViewTag = 23945;
inline constexpr double kAnimationDuration = 0.35;

void presentPopupViewController(const std::shared_ptr<UIViewController>& presenter,
    const std::shared_ptr<UIViewController>& popup, int animationType);
void presentPopupViewController(const std::shared_ptr<UIViewController>& presenter,
    const std::shared_ptr<UIViewController>& popup, int animationType, Dismissed dismissed);
// A popup already recorded, or whose view already is a direct subview of the presenter's
// view, is refused before anything is recorded.
void presentPopupViewController(const std::shared_ptr<UIViewController>& presenter,
    const std::shared_ptr<UIViewController>& popup, int animationType, bool canceledOnTouchOutside, Dismissed dismissed);
// Dismisses the presenter's topmost popup; nothing when it shows none.
void dismissPopupViewControllerWithAnimationType(const std::shared_ptr<UIViewController>& presenter, int animationType);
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
void dismissViewController(const std::shared_ptr<UIViewController>& popup, int animationType);
void dismissViewControllerWithName(const std::string& className, int animationType);
void dismissFirstMatching(const std::function<bool(const UIViewController&)>& match, int animationType);
void dismissLastViewControllerWithAnimationType(int animationType);

// Exactly class T: subclasses do not match.
template <class T>
void dismissViewControllerWithClass(int animationType)
{
    dismissFirstMatching([](const UIViewController& popup) { return typeid(popup) == typeid(T); }, animationType);
}

}
