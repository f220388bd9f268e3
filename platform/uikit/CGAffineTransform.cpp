/*
 * Builds 2D affine transforms and combines them by the matrix product written out for the six free
 * entries. Points are treated as row vectors, as CGPointApplyAffineTransform applies them. Scale
 * and Translate apply the new step before the given transform.
 */
#include "platform/uikit/CGAffineTransform.h"

#include <cmath>

CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy)
{
    return { sx, 0, 0, sy, 0, 0 };
}

CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty)
{
    return { 1, 0, 0, 1, tx, ty };
}

CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle)
{
    // Positive angles turn (1, 0) toward (0, 1); π/2 maps (1, 0) to (0, 1), up to rounding.
    return { std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0 };
}

CGAffineTransform CGAffineTransformConcat(const CGAffineTransform& t1, const CGAffineTransform& t2)
{
    // Example: translation (5, 0) then scale 2 gives a = 2 and tx = 10, so (1, 0) lands at (12,
    // 0).
    return {
        t1.a * t2.a + t1.b * t2.c,
        t1.a * t2.b + t1.b * t2.d,
        t1.c * t2.a + t1.d * t2.c,
        t1.c * t2.b + t1.d * t2.d,
        t1.tx * t2.a + t1.ty * t2.c + t2.tx,
        t1.tx * t2.b + t1.ty * t2.d + t2.ty,
    };
}

CGAffineTransform CGAffineTransformScale(const CGAffineTransform& transform, CGFloat sx, CGFloat sy)
{
    return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), transform);
}

CGAffineTransform CGAffineTransformTranslate(const CGAffineTransform& transform, CGFloat tx, CGFloat ty)
{
    return CGAffineTransformConcat(CGAffineTransformMakeTranslation(tx, ty), transform);
}

bool CGAffineTransformIsIdentity(const CGAffineTransform& transform)
{
    // Compares every field exactly, so a transform that differs from identity only by rounding
    // counts as not identity.
    return transform == CGAffineTransformIdentity;
}

CGPoint CGPointApplyAffineTransform(const CGPoint& point, const CGAffineTransform& t)
{
    return { t.a * point.x + t.c * point.y + t.tx, t.b * point.x + t.d * point.y + t.ty };
}
