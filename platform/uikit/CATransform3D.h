#pragma once

#include "platform/uikit/CGGeometry.h"

// A 3D transform of a layer, a 4 × 4 matrix applied to row vectors [x y z 1], as carousel
// items use it.
struct CATransform3D {
    CGFloat m11 = 1, m12 = 0, m13 = 0, m14 = 0;
    CGFloat m21 = 0, m22 = 1, m23 = 0, m24 = 0;
    CGFloat m31 = 0, m32 = 0, m33 = 1, m34 = 0;
    CGFloat m41 = 0, m42 = 0, m43 = 0, m44 = 1;
    bool operator==(const CATransform3D&) const = default;
};

inline constexpr CATransform3D CATransform3DIdentity {};

CATransform3D CATransform3DMakeTranslation(CGFloat tx, CGFloat ty, CGFloat tz);
CATransform3D CATransform3DMakeScale(CGFloat sx, CGFloat sy, CGFloat sz);
// first then second.
CATransform3D CATransform3DConcat(const CATransform3D& first, const CATransform3D& second);
// The translation (scale) applied before the transform.
CATransform3D CATransform3DTranslate(const CATransform3D& transform, CGFloat tx, CGFloat ty, CGFloat tz);
CATransform3D CATransform3DScale(const CATransform3D& transform, CGFloat sx, CGFloat sy, CGFloat sz);
