/*
 * Each builder appends one element and does nothing else. No current point is tracked, no geometry
 * is computed, and the element order is the call order.
 */
#include "platform/uikit/CGPath.h"

// The result holds a single Rect element.
CGPath CGPath::withRect(const CGRect& rect)
{
    CGPath path;
    path.addRect(rect);
    return path;
}

void CGPath::moveToPoint(CGPoint point) { elements_.push_back(MoveTo { point }); }
void CGPath::addLineToPoint(CGPoint point) { elements_.push_back(LineTo { point }); }

void CGPath::addArc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise)
{
    elements_.push_back(Arc { center, radius, startAngle, endAngle, clockwise });
}

void CGPath::addArcToPoint(CGPoint tangent1, CGPoint tangent2, CGFloat radius)
{
    elements_.push_back(ArcToPoint { tangent1, tangent2, radius });
}

void CGPath::addRect(const CGRect& rect) { elements_.push_back(Rect { rect }); }
void CGPath::addEllipseInRect(const CGRect& rect) { elements_.push_back(Ellipse { rect }); }
void CGPath::closeSubpath() { elements_.push_back(Close {}); }
