#pragma once

#include "platform/foundation/NSObject.h"
#include "platform/uikit/CGGeometry.h"

#include <memory>

class UIView;

// One layout constraint fixing an edge or a size of a view to a constant, in its superview's
// coordinates. Without a layout engine the constant applies to the view's frame at once, each
// time it is set. The view keeps its constraint (one per attribute); the constraint holds the
// view weakly, as a nib's outlets hold it.
//
//   auto width = NSLayoutConstraint::constraintWithItem(picture, NSLayoutAttribute::Width, 175);
//   width->setConstant(width->constant() * 2);   // the picture is now 350 wide
enum class NSLayoutAttribute { Left, Top, Width, Height };

class NSLayoutConstraint : public NSObject {
public:
    static std::shared_ptr<NSLayoutConstraint> constraintWithItem(const std::shared_ptr<UIView>& item,
        NSLayoutAttribute attribute, CGFloat constant);

    CGFloat constant() const { return constant_; }
    void setConstant(CGFloat constant);
    NSLayoutAttribute firstAttribute() const { return attribute_; }
    std::shared_ptr<UIView> firstItem() const { return item_.lock(); }

private:
    std::weak_ptr<UIView> item_;
    NSLayoutAttribute attribute_ = NSLayoutAttribute::Left;
    CGFloat constant_ = 0;
};
