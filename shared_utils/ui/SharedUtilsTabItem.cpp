/*
 * Keeps one tab item's per-state images and shows them on a control that it refers to only weakly.
 * Images are stored in state objects, one per state, each made the first time an image is set for
 * that state. Changing the control or the item's state calls reloadState, which puts the current
 * images on the control. Setting an image for the state the control is in updates the control's
 * image view at once. The badge lives on the control, so without one the badge reads 0 and setting
 * it does nothing.
 */
#include "shared_utils/ui/SharedUtilsTabItem.h"

#include "shared_utils/ui/UIView+SUBadge.h"

namespace {

// The badge is placed this many points further left than the usual position given by the two
// constants below.
constexpr CGFloat kBadgeShiftLeft = 10;
// Where a view's badge stands by default: in from the right edge, above the top.
constexpr CGFloat kBadgeRightInset = 11;
constexpr CGFloat kBadgeAboveTop = 5.5;

}

void SharedUtilsTabItem::setItemControl(const std::shared_ptr<SharedUtilsTabItemControl>& control)
{
    // Setting the same control again does not reload the images a second time.
    if (control == itemControl_.lock())
        return;
    itemControl_ = control;
    reloadState();
}

void SharedUtilsTabItem::setState(std::uint64_t state)
{
    // An unchanged state is skipped, so images are reloaded only when the state really changes.
    if (state == state_)
        return;
    state_ = state;
    reloadState();
}

std::shared_ptr<SharedUtilsTabStateObject> SharedUtilsTabItem::stateObjectForState(std::uint64_t state) const
{
    // A linear search, since an item holds one state object per state it has images for; null when
    // that state has none.
    for (const auto& object : stateObjects_) {
        if (object->state() == state)
            return object;
    }
    return nullptr;
}

std::shared_ptr<SharedUtilsTabStateObject> SharedUtilsTabItem::stateObjectMade(std::uint64_t state)
{
    // Returns the existing object for the state, so each state has at most one object in
    // stateObjects_.
    if (auto found = stateObjectForState(state))
        return found;
    stateObjects_.push_back(std::make_shared<SharedUtilsTabStateObject>(state));
    return stateObjects_.back();
}

void SharedUtilsTabItem::setBackgroundImage(std::shared_ptr<UIImage> image, std::uint64_t state)
{
    stateObjectMade(state)->setBackGroundImage(image);
    auto control = itemControl();
    // The control is compared by its own state, not the item's, so an image set for the state the
    // control shows appears immediately.
    if (control && control->state() == state)
        control->backGroundImageView()->setImage(image);
}

void SharedUtilsTabItem::setImage(std::shared_ptr<UIImage> image, std::uint64_t state)
{
    stateObjectMade(state)->setImage(image);
    auto control = itemControl();
    if (control && control->state() == state)
        control->imageView()->setImage(image);
}

std::shared_ptr<UIImage> SharedUtilsTabItem::imageOf(const std::shared_ptr<UIImage>& (SharedUtilsTabStateObject::*part)() const) const
{
    // Takes the image from the object for the current state only when that image is non-null. For
    // example, in the selected state (4) with only a normal image set, the normal image is
    // returned. With neither set, the result is null.
    if (auto own = stateObjectForState(state_); own && (own.get()->*part)())
        return (own.get()->*part)();
    auto normal = stateObjectForState(kStateNormal);
    return normal ? (normal.get()->*part)() : nullptr;
}

std::shared_ptr<UIImage> SharedUtilsTabItem::currentBackgroundImage() const
{
    return imageOf(&SharedUtilsTabStateObject::backGroundImage);
}

std::shared_ptr<UIImage> SharedUtilsTabItem::currentImage() const
{
    return imageOf(&SharedUtilsTabStateObject::image);
}

void SharedUtilsTabItem::reloadState()
{
    auto control = itemControl();
    // With no control, the images are only kept in the state objects. They are shown the next time
    // setItemControl is called.
    if (!control)
        return;
    control->backGroundImageView()->setImage(currentBackgroundImage());
    control->imageView()->setImage(currentImage());
}

std::int64_t SharedUtilsTabItem::badge() const
{
    auto control = itemControl();
    return control ? SUBadge::badge(*control) : 0;
}

void SharedUtilsTabItem::setBadge(std::int64_t count)
{
    auto control = itemControl();
    if (!control)
        return;
    SUBadge::setBadge(*control, count);
    // A count of zero clears the badge and leaves its position unchanged.
    if (count == 0)
        return;
    // For a control 60 points wide, the usual point is (49, -5.5), and the badge is moved to (39,
    // -5.5).
    CGPoint usual = CGPointMake(control->bounds().size.width - kBadgeRightInset, -kBadgeAboveTop);
    SUBadge::setBadgePostion(*control, CGPointMake(usual.x - kBadgeShiftLeft, usual.y));
}
