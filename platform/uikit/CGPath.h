/*
 * A path is kept as its build history. Each element kind is a value type with defaulted equality,
 * so two paths are equal only when built by the same calls in the same order. Element is the
 * variant over these kinds, which CGContext::addPath visits to replay a path.
 */
#pragma once

#include "platform/uikit/CGGeometry.h"

#include <variant>
#include <vector>

// A path as the list of elements that built it, so that drawing can be read back.
class CGPath {
public:
    struct MoveTo {
        CGPoint point;
        bool operator==(const MoveTo&) const = default;
    };
    struct LineTo {
        CGPoint point;
        bool operator==(const LineTo&) const = default;
    };
    // Angles in radians; clockwise as the drawing call was given it.
    struct Arc {
        CGPoint center;
        CGFloat radius = 0;
        CGFloat startAngle = 0;
        CGFloat endAngle = 0;
        bool clockwise = false;
        bool operator==(const Arc&) const = default;
    };
    // The tangent points and radius are stored as given; the arc's geometry is not worked out.
    struct ArcToPoint {
        CGPoint tangent1;
        CGPoint tangent2;
        CGFloat radius = 0;
        bool operator==(const ArcToPoint&) const = default;
    };
    struct Rect {
        CGRect rect;
        bool operator==(const Rect&) const = default;
    };
    // The ellipse inscribed in rect, stored as the rectangle alone.
    struct Ellipse {
        CGRect rect;
        bool operator==(const Ellipse&) const = default;
    };
    // Marks a closeSubpath call and carries no data.
    struct Close {
        bool operator==(const Close&) const = default;
    };
    using Element = std::variant<MoveTo, LineTo, Arc, ArcToPoint, Rect, Ellipse, Close>;

    static CGPath withRect(const CGRect& rect);

    void moveToPoint(CGPoint point);
    void addLineToPoint(CGPoint point);
    void addArc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise);
    void addArcToPoint(CGPoint tangent1, CGPoint tangent2, CGFloat radius);
    void addRect(const CGRect& rect);
    void addEllipseInRect(const CGRect& rect);
    void closeSubpath();

    const std::vector<Element>& elements() const { return elements_; }
    // True only before any builder call; a lone MoveTo already makes the path non-empty.
    bool isEmpty() const { return elements_.empty(); }

    // Compares the element lists, so a Rect and four LineTo elements tracing the same square are
    // unequal.
    bool operator==(const CGPath&) const = default;

private:
    std::vector<Element> elements_;
};
