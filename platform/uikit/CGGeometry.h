#pragma once

// Points, sizes and rectangles in points, with the helpers views and layout use.
using CGFloat = double;

struct CGPoint {
    CGFloat x = 0;
    CGFloat y = 0;
    bool operator==(const CGPoint&) const = default;
};

struct CGSize {
    CGFloat width = 0;
    CGFloat height = 0;
    bool operator==(const CGSize&) const = default;
};

struct CGRect {
    CGPoint origin;
    CGSize size;
    bool operator==(const CGRect&) const = default;
};

inline constexpr CGPoint CGPointZero {};
inline constexpr CGSize CGSizeZero {};
inline constexpr CGRect CGRectZero {};

inline CGPoint CGPointMake(CGFloat x, CGFloat y) { return { x, y }; }
inline CGSize CGSizeMake(CGFloat width, CGFloat height) { return { width, height }; }
inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) { return { { x, y }, { width, height } }; }

CGFloat CGRectGetMinX(const CGRect& rect);
CGFloat CGRectGetMaxX(const CGRect& rect);
CGFloat CGRectGetMidX(const CGRect& rect);
CGFloat CGRectGetMinY(const CGRect& rect);
CGFloat CGRectGetMaxY(const CGRect& rect);
CGFloat CGRectGetMidY(const CGRect& rect);
CGFloat CGRectGetWidth(const CGRect& rect);
CGFloat CGRectGetHeight(const CGRect& rect);
// Rectangles with a negative size are taken as their standardised form.
CGRect CGRectStandardize(const CGRect& rect);
bool CGRectIsEmpty(const CGRect& rect);
bool CGRectContainsPoint(const CGRect& rect, const CGPoint& point);
bool CGRectIntersectsRect(const CGRect& first, const CGRect& second);
// The common part of the two; an empty rectangle when they do not meet.
CGRect CGRectIntersection(const CGRect& first, const CGRect& second);
bool CGRectContainsRect(const CGRect& outer, const CGRect& inner);
CGRect CGRectInset(const CGRect& rect, CGFloat dx, CGFloat dy);
CGRect CGRectOffset(const CGRect& rect, CGFloat dx, CGFloat dy);
