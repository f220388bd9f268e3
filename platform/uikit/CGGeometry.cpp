/*
 * Rectangle helpers that first standardise the rectangle, so a negative width or height reads as
 * the same area with its origin moved to the min corner. Containment tests are half-open on the
 * max edges, and an empty rectangle never intersects anything.
 */
#include "platform/uikit/CGGeometry.h"

#include <algorithm>

// Example: origin x 10 with width -4 becomes origin x 6 with width 4; the height is handled the
// same way.
CGRect CGRectStandardize(const CGRect& rect)
{
    CGRect result = rect;
    if (result.size.width < 0) {
        result.origin.x += result.size.width;
        result.size.width = -result.size.width;
    }
    if (result.size.height < 0) {
        result.origin.y += result.size.height;
        result.size.height = -result.size.height;
    }
    return result;
}

CGFloat CGRectGetMinX(const CGRect& rect) { return CGRectStandardize(rect).origin.x; }
CGFloat CGRectGetMinY(const CGRect& rect) { return CGRectStandardize(rect).origin.y; }
CGFloat CGRectGetWidth(const CGRect& rect) { return CGRectStandardize(rect).size.width; }
CGFloat CGRectGetHeight(const CGRect& rect) { return CGRectStandardize(rect).size.height; }
CGFloat CGRectGetMaxX(const CGRect& rect) { return CGRectGetMinX(rect) + CGRectGetWidth(rect); }
CGFloat CGRectGetMaxY(const CGRect& rect) { return CGRectGetMinY(rect) + CGRectGetHeight(rect); }
CGFloat CGRectGetMidX(const CGRect& rect) { return CGRectGetMinX(rect) + CGRectGetWidth(rect) / 2; }
CGFloat CGRectGetMidY(const CGRect& rect) { return CGRectGetMinY(rect) + CGRectGetHeight(rect) / 2; }

// Checks the raw size, so only an exact zero counts as empty; a negative size is not empty.
bool CGRectIsEmpty(const CGRect& rect)
{
    return rect.size.width == 0 || rect.size.height == 0;
}

bool CGRectContainsPoint(const CGRect& rect, const CGPoint& point)
{
    // Half-open: a point on the max edge is outside, so two rectangles sharing an edge never both
    // contain it.
    return point.x >= CGRectGetMinX(rect) && point.x < CGRectGetMaxX(rect)
        && point.y >= CGRectGetMinY(rect) && point.y < CGRectGetMaxY(rect);
}

bool CGRectIntersectsRect(const CGRect& first, const CGRect& second)
{
    // The strict < below means rectangles that only touch along an edge do not intersect.
    if (CGRectIsEmpty(first) || CGRectIsEmpty(second))
        return false;
    return std::max(CGRectGetMinX(first), CGRectGetMinX(second)) < std::min(CGRectGetMaxX(first), CGRectGetMaxX(second))
        && std::max(CGRectGetMinY(first), CGRectGetMinY(second)) < std::min(CGRectGetMaxY(first), CGRectGetMaxY(second));
}

CGRect CGRectIntersection(const CGRect& first, const CGRect& second)
{
    // Touching or separate rectangles give CGRectZero. Example: (0, 0, 10, 10) and (5, 5, 10, 10)
    // give (5, 5, 5, 5).
    if (!CGRectIntersectsRect(first, second))
        return CGRectZero;
    CGFloat minX = std::max(CGRectGetMinX(first), CGRectGetMinX(second));
    CGFloat minY = std::max(CGRectGetMinY(first), CGRectGetMinY(second));
    return CGRectMake(minX, minY, std::min(CGRectGetMaxX(first), CGRectGetMaxX(second)) - minX,
        std::min(CGRectGetMaxY(first), CGRectGetMaxY(second)) - minY);
}

bool CGRectContainsRect(const CGRect& outer, const CGRect& inner)
{
    // Compares min and max edges, so negative sizes are handled as standardised and shared edges
    // count as contained.
    return CGRectGetMinX(inner) >= CGRectGetMinX(outer) && CGRectGetMaxX(inner) <= CGRectGetMaxX(outer)
        && CGRectGetMinY(inner) >= CGRectGetMinY(outer) && CGRectGetMaxY(inner) <= CGRectGetMaxY(outer);
}

CGRect CGRectInset(const CGRect& rect, CGFloat dx, CGFloat dy)
{
    // Insets the standardised rectangle. A dx larger than half the width leaves a negative width:
    // width 10 with dx 6 gives width -2.
    CGRect standard = CGRectStandardize(rect);
    return CGRectMake(standard.origin.x + dx, standard.origin.y + dy,
        standard.size.width - 2 * dx, standard.size.height - 2 * dy);
}

CGRect CGRectOffset(const CGRect& rect, CGFloat dx, CGFloat dy)
{
    // Moves the raw origin without standardising, so a negative size stays negative.
    return CGRectMake(rect.origin.x + dx, rect.origin.y + dy, rect.size.width, rect.size.height);
}
