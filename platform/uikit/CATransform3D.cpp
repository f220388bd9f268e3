/*
 * Builds and combines 4 × 4 layer transforms by copying the struct into a row-major array,
 * multiplying, and copying back. Translate and Scale put the new step in front, so it applies to a
 * row vector before the given transform does.
 */
#include "platform/uikit/CATransform3D.h"

#include <array>

namespace {

using Matrix = std::array<std::array<CGFloat, 4>, 4>;

Matrix toMatrix(const CATransform3D& t)
{
    return { { { t.m11, t.m12, t.m13, t.m14 }, { t.m21, t.m22, t.m23, t.m24 }, { t.m31, t.m32, t.m33, t.m34 },
        { t.m41, t.m42, t.m43, t.m44 } } };
}

CATransform3D fromMatrix(const Matrix& m)
{
    return { m[0][0], m[0][1], m[0][2], m[0][3], m[1][0], m[1][1], m[1][2], m[1][3], m[2][0], m[2][1], m[2][2], m[2][3],
        m[3][0], m[3][1], m[3][2], m[3][3] };
}

}

CATransform3D CATransform3DMakeTranslation(CGFloat tx, CGFloat ty, CGFloat tz)
{
    CATransform3D t;
    t.m41 = tx;
    t.m42 = ty;
    t.m43 = tz;
    return t;
}

CATransform3D CATransform3DMakeScale(CGFloat sx, CGFloat sy, CGFloat sz)
{
    CATransform3D t;
    t.m11 = sx;
    t.m22 = sy;
    t.m33 = sz;
    return t;
}

// Row-major product first × second; with row vectors this applies first, then second. Example:
// scale 2 then translation 5 gives m11 = 2 and m41 = 5, so x = 1 maps to 1 × 2 + 5 = 7.
CATransform3D CATransform3DConcat(const CATransform3D& first, const CATransform3D& second)
{
    Matrix a = toMatrix(first);
    Matrix b = toMatrix(second);
    // Zero-initialised so each sum starts from 0.
    Matrix product {};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            for (int k = 0; k < 4; ++k)
                product[row][column] += a[row][k] * b[k][column];
        }
    }
    return fromMatrix(product);
}

CATransform3D CATransform3DTranslate(const CATransform3D& transform, CGFloat tx, CGFloat ty, CGFloat tz)
{
    return CATransform3DConcat(CATransform3DMakeTranslation(tx, ty, tz), transform);
}

CATransform3D CATransform3DScale(const CATransform3D& transform, CGFloat sx, CGFloat sy, CGFloat sz)
{
    return CATransform3DConcat(CATransform3DMakeScale(sx, sy, sz), transform);
}
