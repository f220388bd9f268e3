/*
 * Creates constraints that write their constant straight into a view's frame. The view keeps each
 * constraint alive through an associated object keyed by its attribute. Each later setConstant
 * call moves the frame again.
 */
#include "platform/uikit/NSLayoutConstraint.h"

#include "platform/uikit/UIView.h"

namespace {

// One slot per attribute on the constrained view.
constexpr char kSlots[4] = {};

const void* slotOf(NSLayoutAttribute attribute)
{
    // Each array element's address is a distinct key per attribute; the array's contents are never
    // read.
    return &kSlots[static_cast<int>(attribute)];
}

}

std::shared_ptr<NSLayoutConstraint> NSLayoutConstraint::constraintWithItem(const std::shared_ptr<UIView>& item,
    NSLayoutAttribute attribute, CGFloat constant)
{
    auto constraint = std::make_shared<NSLayoutConstraint>();
    constraint->item_ = item;
    constraint->attribute_ = attribute;
    if (item)
        item->setAssociatedObject(slotOf(attribute), constraint);
    constraint->setConstant(constant);
    return constraint;
}

void NSLayoutConstraint::setConstant(CGFloat constant)
{
    constant_ = constant;
    auto item = item_.lock();
    // Once the view has been released, the constant is still kept, but nothing moves.
    if (!item)
        return;
    CGRect frame = item->frame();
    switch (attribute_) {
    case NSLayoutAttribute::Left:
        frame.origin.x = constant;
        break;
    case NSLayoutAttribute::Top:
        frame.origin.y = constant;
        break;
    case NSLayoutAttribute::Width:
        frame.size.width = constant;
        break;
    case NSLayoutAttribute::Height:
        frame.size.height = constant;
        break;
    }
    item->setFrame(frame);
}
