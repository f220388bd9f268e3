#pragma once

#include "platform/uikit/CGGeometry.h"

// A 2D affine transform [a b 0; c d 0; tx ty 1], as views and carousel items use it.
struct CGAffineTransform {
    CGFloat a = 1;
    CGFloat b = 0;
    CGFloat c = 0;
    CGFloat d = 1;
    CGFloat tx = 0;
    CGFloat ty = 0;
    bool operator==(const CGAffineTransform&) const = default;
};

inline constexpr CGAffineTransform CGAffineTransformIdentity {};

CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy);
CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty);
CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle);
// first then second.
CGAffineTransform CGAffineTransformConcat(const CGAffineTransform& first, const CGAffineTransform& second);
CGAffineTransform CGAffineTransformScale(const CGAffineTransform& transform, CGFloat sx, CGFloat sy);
CGAffineTransform CGAffineTransformTranslate(const CGAffineTransform& transform, CGFloat tx, CGFloat ty);
bool CGAffineTransformIsIdentity(const CGAffineTransform& transform);
CGPoint CGPointApplyAffineTransform(const CGPoint& point, const CGAffineTransform& transform);
