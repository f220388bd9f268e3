/*
 * Every operation kind is a plain value type with defaulted equality, so tests can compare
 * recorded drawing with expected values. Operation is the variant the log holds. Path building
 * feeds a CGPath, state calls change a private State and a stack of saved copies, and painting
 * calls append to the log. operationsOfKind filters that log by type and keeps record order.
 */
#pragma once

#include "platform/uikit/CGGradient.h"
#include "platform/uikit/CGPath.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

// Held only by shared_ptr in DrawImage, so a declaration is enough here.
class UIImage;

// The recording graphics context: drawing calls build paths and keep graphics state as a real
// context would, and every painting call is recorded as an operation that tests read back.
class CGContext {
public:
    struct SaveGState {
        bool operator==(const SaveGState&) const = default;
    };
    struct RestoreGState {
        bool operator==(const RestoreGState&) const = default;
    };
    // Recorded by translateCTM. The offset is not applied to later coordinates, which are recorded
    // as given.
    struct Translate {
        CGFloat dx = 0;
        CGFloat dy = 0;
        bool operator==(const Translate&) const = default;
    };
    // Later painting shows only inside the rectangle (in current coordinates) until the state is restored.
    struct ClipToRect {
        CGRect rect;
        bool operator==(const ClipToRect&) const = default;
    };
    // The path and colour are copied at the paint call, so later state changes do not alter this
    // record.
    struct FillPath {
        CGPath path;
        UIColor color;
        bool operator==(const FillPath&) const = default;
    };
    struct StrokePath {
        CGPath path;
        UIColor color;
        // Taken from the state at the stroke call; 1 unless setLineWidth changed it.
        CGFloat lineWidth = 1;
        bool operator==(const StrokePath&) const = default;
    };
    // Later painting is limited to the path, until the state is restored.
    struct Clip {
        CGPath path;
        bool operator==(const Clip&) const = default;
    };
    struct FillRect {
        CGRect rect;
        UIColor color;
        bool operator==(const FillRect&) const = default;
    };
    // options holds CGGradientDrawingOptions bits.
    struct DrawRadialGradient {
        CGGradient gradient;
        CGPoint startCenter;
        CGFloat startRadius = 0;
        CGPoint endCenter;
        CGFloat endRadius = 0;
        unsigned options = 0;
        bool operator==(const DrawRadialGradient&) const = default;
    };
    struct DrawLinearGradient {
        CGGradient gradient;
        CGPoint start;
        CGPoint end;
        unsigned options = 0;
        bool operator==(const DrawLinearGradient&) const = default;
    };
    struct DrawText {
        std::string text;
        CGRect rect;
        UIFont font;
        UIColor color;
        bool operator==(const DrawText&) const = default;
    };
    // Equality compares the image pointer, not the image contents, so two draws of equal but
    // distinct images are unequal.
    struct DrawImage {
        std::shared_ptr<UIImage> image;
        CGRect rect;
        bool operator==(const DrawImage&) const = default;
    };
    using Operation = std::variant<SaveGState, RestoreGState, Translate, ClipToRect, FillPath, StrokePath, Clip, FillRect,
        DrawRadialGradient, DrawLinearGradient, DrawText, DrawImage>;

    // Path building.
    void moveToPoint(CGPoint point);
    void addLineToPoint(CGPoint point);
    void addArc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise);
    void addArcToPoint(CGPoint tangent1, CGPoint tangent2, CGFloat radius);
    void addRect(const CGRect& rect);
    void addEllipseInRect(const CGRect& rect);
    void addPath(const CGPath& path);
    void closePath();

    // Graphics state.
    void saveGState();
    void restoreGState();
    void setFillColor(const UIColor& color);
    void setStrokeColor(const UIColor& color);
    void setLineWidth(CGFloat width);
    void translateCTM(CGFloat dx, CGFloat dy);
    void clipToRect(const CGRect& rect);

    // Painting: each is recorded. Filling and stroking consume the current path.
    void fillPath();
    void strokePath();
    void fillEllipseInRect(const CGRect& rect);
    // Clips to the current path and consumes it.
    void clip();
    void fillRect(const CGRect& rect);
    void drawRadialGradient(const CGGradient& gradient, CGPoint startCenter, CGFloat startRadius,
        CGPoint endCenter, CGFloat endRadius, unsigned options);
    void drawLinearGradient(const CGGradient& gradient, CGPoint start, CGPoint end, unsigned options);
    void drawText(const std::string& text, const CGRect& rect, const UIFont& font, const UIColor& color);
    void drawImage(std::shared_ptr<UIImage> image, const CGRect& rect);

    // The full log in record order, with saves and restores included.
    const std::vector<Operation>& operations() const { return operations_; }
    // Returns copies of the operations holding alternative T, in record order. The result is an
    // empty vector when none match.
    template <class T>
    std::vector<T> operationsOfKind() const
    {
        std::vector<T> found;
        for (const auto& operation : operations_) {
            if (auto* typed = std::get_if<T>(&operation))
                found.push_back(*typed);
        }
        return found;
    }

private:
    // The part of the state that saveGState copies and restoreGState brings back. Translations and
    // clips are not in it.
    struct State {
        UIColor fillColor = UIColor::blackColor();
        UIColor strokeColor = UIColor::blackColor();
        CGFloat lineWidth = 1;
    };

    std::vector<Operation> operations_;
    // Built by the path calls and emptied by fillPath, strokePath and clip; addPath appends to it.
    CGPath currentPath_;
    State state_;
    // Stack of snapshots; restoreGState pops the latest and ignores an empty stack.
    std::vector<State> savedStates_;
};
