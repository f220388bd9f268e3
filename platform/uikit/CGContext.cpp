/*
 * Records drawing. Path calls build currentPath_, and state calls change state_ or push and pop
 * its saved copies. Painting calls append an operation that carries a copy of the path and state
 * it needs. Fill, stroke and clip move the current path into their operation and leave an empty
 * one behind, so the next shape starts fresh. Save and restore are also recorded as operations, so
 * a reader can match clips and translations to their scope.
 */
#include "platform/uikit/CGContext.h"

#include <utility>

void CGContext::moveToPoint(CGPoint point) { currentPath_.moveToPoint(point); }
void CGContext::addLineToPoint(CGPoint point) { currentPath_.addLineToPoint(point); }

void CGContext::addArc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise)
{
    currentPath_.addArc(center, radius, startAngle, endAngle, clockwise);
}

void CGContext::addArcToPoint(CGPoint tangent1, CGPoint tangent2, CGFloat radius)
{
    currentPath_.addArcToPoint(tangent1, tangent2, radius);
}

void CGContext::addRect(const CGRect& rect) { currentPath_.addRect(rect); }
void CGContext::addEllipseInRect(const CGRect& rect) { currentPath_.addEllipseInRect(rect); }

// Replays each element of the given path through the same builders. The elements are appended to
// whatever the current path already holds rather than replacing it.
void CGContext::addPath(const CGPath& path)
{
    for (const auto& element : path.elements()) {
        // The constexpr chain picks the builder for each element kind; Close, the only kind not
        // tested, falls to the last branch.
        std::visit([this](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, CGPath::MoveTo>)
                currentPath_.moveToPoint(typed.point);
            else if constexpr (std::is_same_v<T, CGPath::LineTo>)
                currentPath_.addLineToPoint(typed.point);
            else if constexpr (std::is_same_v<T, CGPath::Arc>)
                currentPath_.addArc(typed.center, typed.radius, typed.startAngle, typed.endAngle, typed.clockwise);
            else if constexpr (std::is_same_v<T, CGPath::ArcToPoint>)
                currentPath_.addArcToPoint(typed.tangent1, typed.tangent2, typed.radius);
            else if constexpr (std::is_same_v<T, CGPath::Rect>)
                currentPath_.addRect(typed.rect);
            else if constexpr (std::is_same_v<T, CGPath::Ellipse>)
                currentPath_.addEllipseInRect(typed.rect);
            else
                currentPath_.closeSubpath();
        }, element);
    }
}

void CGContext::closePath() { currentPath_.closeSubpath(); }

void CGContext::saveGState()
{
    savedStates_.push_back(state_);
    operations_.push_back(SaveGState {});
}

void CGContext::restoreGState()
{
    // A restore with no matching save is ignored and records nothing, so the log never holds an
    // unmatched RestoreGState.
    if (savedStates_.empty())
        return;
    state_ = savedStates_.back();
    savedStates_.pop_back();
    operations_.push_back(RestoreGState {});
}

// Colours and line width only change state_. They are captured when a fill or stroke is recorded,
// so setting them after the paint call does not change that record.
void CGContext::setFillColor(const UIColor& color) { state_.fillColor = color; }
void CGContext::setStrokeColor(const UIColor& color) { state_.strokeColor = color; }
void CGContext::setLineWidth(CGFloat width) { state_.lineWidth = width; }
// Translations and rectangle clips are not kept in state_. They are recorded at once, and
// saveGState does not snapshot them, so their scope shows only through the Save and Restore
// operations around them.
void CGContext::translateCTM(CGFloat dx, CGFloat dy) { operations_.push_back(Translate { dx, dy }); }
void CGContext::clipToRect(const CGRect& rect) { operations_.push_back(ClipToRect { rect }); }

void CGContext::fillPath()
{
    // std::exchange moves the path into the operation and resets currentPath_ to empty in the same
    // step.
    operations_.push_back(FillPath { std::exchange(currentPath_, {}), state_.fillColor });
}

void CGContext::strokePath()
{
    operations_.push_back(StrokePath { std::exchange(currentPath_, {}), state_.strokeColor, state_.lineWidth });
}

// Adds to the current path before filling, so any path built earlier is filled along with the
// ellipse and then consumed.
void CGContext::fillEllipseInRect(const CGRect& rect)
{
    addEllipseInRect(rect);
    fillPath();
}

void CGContext::clip()
{
    operations_.push_back(Clip { std::exchange(currentPath_, {}) });
}

// Unlike fillPath, this leaves the current path untouched.
void CGContext::fillRect(const CGRect& rect)
{
    operations_.push_back(FillRect { rect, state_.fillColor });
}

void CGContext::drawRadialGradient(const CGGradient& gradient, CGPoint startCenter, CGFloat startRadius,
    CGPoint endCenter, CGFloat endRadius, unsigned options)
{
    operations_.push_back(DrawRadialGradient { gradient, startCenter, startRadius, endCenter, endRadius, options });
}

void CGContext::drawLinearGradient(const CGGradient& gradient, CGPoint start, CGPoint end, unsigned options)
{
    operations_.push_back(DrawLinearGradient { gradient, start, end, options });
}

void CGContext::drawText(const std::string& text, const CGRect& rect, const UIFont& font, const UIColor& color)
{
    operations_.push_back(DrawText { text, rect, font, color });
}

void CGContext::drawImage(std::shared_ptr<UIImage> image, const CGRect& rect)
{
    operations_.push_back(DrawImage { std::move(image), rect });
}
