/*
 * Implements the view tree. A view's geometry is stored as a center, bounds and transform, and the
 * frame is computed from them. Subview insertion, reordering and removal call the willMove/didMove
 * hooks on the view and its superview. A change of bounds size autoresizes the subviews by their
 * masks. Points convert between views by going through each view's topmost ancestor. Marking a
 * view for layout or display schedules at most one pending update pass per window on the main run
 * loop. That pass lays out marked views top-down and then redraws the marked ones into their
 * layers. Geometry, alpha and color setters tell the animation system about a change before they
 * make it.
 */
#include "platform/uikit/UIView.h"

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/PrintableText.h"
#include "platform/uikit/UIGraphics.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/ViewAnimations.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Below this alpha, a view counts as invisible for hit testing, drawing and isVisibleOnScreen.
constexpr CGFloat kMinimumHitAlpha = 0.01;

struct AxisSpan {
    CGFloat leading = 0;
    CGFloat size = 0;
};

// Shares the superview's change along one axis among the flexible parts of the span, in
// proportion to their current lengths.
AxisSpan resizeAxis(AxisSpan span, CGFloat oldLength, CGFloat newLength, bool flexibleLeading, bool flexibleSize, bool flexibleTrailing)
{
    CGFloat delta = newLength - oldLength;
    // The trailing margin is not stored; it is whatever the old superview length leaves after the
    // leading margin and the size.
    CGFloat trailing = oldLength - span.leading - span.size;
    std::array<std::pair<bool, CGFloat>, 3> parts { { { flexibleLeading, span.leading }, { flexibleSize, span.size }, { flexibleTrailing, trailing } } };
    int flexibleCount = 0;
    CGFloat flexibleTotal = 0;
    for (const auto& [flexible, length] : parts) {
        if (flexible) {
            ++flexibleCount;
            flexibleTotal += length;
        }
    }
    // With nothing flexible, or no change in the superview, the span is kept as is.
    if (flexibleCount == 0 || delta == 0)
        return span;
    auto share = [&](bool flexible, CGFloat length) {
        if (!flexible)
            return 0.0;
        // Example: old 300, new 400, with leading 100, size 100 and trailing 100, and the left
        // margin and width flexible. The total is 200 and the delta is 100, so each part gains 50,
        // giving leading 150 and size 150. When every flexible part has zero length, the delta is
        // split evenly instead.
        return flexibleTotal > 0 ? delta * length / flexibleTotal : delta / flexibleCount;
    };
    span.leading += share(flexibleLeading, span.leading);
    span.size += share(flexibleSize, span.size);
    // The trailing margin absorbs whatever the other parts did not take.
    return span;
}

}

void UIView::initWithFrame(const CGRect& frame)
{
    setFrame(frame);
}

void UIView::initWithCoder(const CGRect& frame)
{
    setFrame(frame);
}

void UIView::animateWithDuration(double duration, double delay, unsigned,
    const std::function<void()>& animations, std::function<void(bool finished)> completion)
{
    kovaline::ViewAnimations::run(duration, delay, animations, std::move(completion));
}

void UIView::animateWithDuration(double duration, const std::function<void()>& animations,
    std::function<void(bool finished)> completion)
{
    // Defaults to no delay and an ease-in-out curve.
    animateWithDuration(duration, 0, UIViewAnimationOptionCurveEaseInOut, animations, std::move(completion));
}

CGRect UIView::frame() const
{
    CGFloat halfWidth = bounds_.size.width / 2;
    CGFloat halfHeight = bounds_.size.height / 2;
    if (CGAffineTransformIsIdentity(transform_))
        return CGRectMake(center_.x - halfWidth, center_.y - halfHeight, bounds_.size.width, bounds_.size.height);
    // With a transform, the frame is the bounding box of the transformed bounds corners, taken
    // about the center; for example, a 100x50 view turned a quarter turn reports a 50x100 frame.
    CGFloat minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (CGPoint corner : { CGPoint { -halfWidth, -halfHeight }, CGPoint { halfWidth, -halfHeight },
             CGPoint { -halfWidth, halfHeight }, CGPoint { halfWidth, halfHeight } }) {
        CGPoint moved = CGPointApplyAffineTransform(corner, transform_);
        minX = std::min(minX, moved.x);
        maxX = std::max(maxX, moved.x);
        minY = std::min(minY, moved.y);
        maxY = std::max(maxY, moved.y);
    }
    return CGRectMake(center_.x + minX, center_.y + minY, maxX - minX, maxY - minY);
}

void UIView::setFrame(const CGRect& frame)
{
    kovaline::ViewAnimations::noteChange(layer_);
    // Standardizing turns negative sizes positive and moves the origin to match, so the computed
    // center stays right.
    CGRect standard = CGRectStandardize(frame);
    CGSize oldSize = bounds_.size;
    // The frame writes the center and the bounds size; the bounds origin, which is the scroll
    // offset, is kept.
    center_ = { CGRectGetMidX(standard), CGRectGetMidY(standard) };
    bounds_.size = standard.size;
    boundsSizeChanged(oldSize);
}

void UIView::setBounds(const CGRect& bounds)
{
    kovaline::ViewAnimations::noteChange(layer_);
    CGSize oldSize = bounds_.size;
    bounds_ = bounds;
    boundsSizeChanged(oldSize);
}

void UIView::setCenter(CGPoint center)
{
    kovaline::ViewAnimations::noteChange(layer_);
    center_ = center;
}

void UIView::setTransform(const CGAffineTransform& transform)
{
    kovaline::ViewAnimations::noteChange(layer_);
    transform_ = transform;
}

void UIView::boundsSizeChanged(CGSize oldSize)
{
    // A pure move keeps the size, so subviews are not resized and no layout or redraw is marked.
    if (oldSize == bounds_.size)
        return;
    if (autoresizesSubviews_) {
        // Iterates a copy, so subviews added or removed while resizing do not invalidate the loop.
        for (const auto& subview : std::vector(subviews_))
            subview->resizeWithOldSuperviewSize(oldSize);
    }
    setNeedsLayout();
    setNeedsDisplay();
}

void UIView::resizeWithOldSuperviewSize(CGSize oldSize)
{
    auto parent = superview();
    if (!parent || autoresizingMask_ == UIViewAutoresizingNone)
        return;
    CGSize newSize = parent->bounds().size;
    // Works on the frame, so the spans are in the superview's coordinates, as the margins require.
    CGRect current = frame();
    AxisSpan horizontal = resizeAxis({ current.origin.x, current.size.width }, oldSize.width, newSize.width,
        autoresizingMask_ & UIViewAutoresizingFlexibleLeftMargin, autoresizingMask_ & UIViewAutoresizingFlexibleWidth,
        autoresizingMask_ & UIViewAutoresizingFlexibleRightMargin);
    AxisSpan vertical = resizeAxis({ current.origin.y, current.size.height }, oldSize.height, newSize.height,
        autoresizingMask_ & UIViewAutoresizingFlexibleTopMargin, autoresizingMask_ & UIViewAutoresizingFlexibleHeight,
        autoresizingMask_ & UIViewAutoresizingFlexibleBottomMargin);
    setFrame(CGRectMake(horizontal.leading, vertical.leading, horizontal.size, vertical.size));
}

CGPoint UIView::convertPointToRoot(CGPoint point) const
{
    const UIView* view = this;
    // Stops at the topmost ancestor, which may not be a window.
    while (auto parent = view->superview()) {
        CGRect frame = view->frame();
        // Each step adds the view's frame origin and subtracts its bounds origin; for example,
        // frame origin (10, 20) with bounds origin (0, 5) maps (0, 5) to (10, 20).
        point = { point.x - view->bounds_.origin.x + frame.origin.x, point.y - view->bounds_.origin.y + frame.origin.y };
        view = parent.get();
    }
    return point;
}

CGPoint UIView::convertPointToView(CGPoint point, const UIView* view) const
{
    CGPoint inRoot = convertPointToRoot(point);
    if (!view)
        return inRoot;
    // Each side goes to its own topmost ancestor, so the result relates the two views only when
    // they share one.
    CGPoint viewOrigin = view->convertPointToRoot(CGPointZero);
    return { inRoot.x - viewOrigin.x, inRoot.y - viewOrigin.y };
}

CGPoint UIView::convertPointFromView(CGPoint point, const UIView* view) const
{
    CGPoint inRoot = view ? view->convertPointToRoot(point) : point;
    CGPoint ownOrigin = convertPointToRoot(CGPointZero);
    return { inRoot.x - ownOrigin.x, inRoot.y - ownOrigin.y };
}

CGRect UIView::convertRectToView(const CGRect& rect, const UIView* view) const
{
    // Only the origin is converted; the size is passed through unchanged.
    return { convertPointToView(rect.origin, view), rect.size };
}

void UIView::addSubview(const std::shared_ptr<UIView>& view)
{
    insertSubviewAtIndex(view, subviews_.size());
}

void UIView::insertSubviewAtIndex(const std::shared_ptr<UIView>& view, size_t index)
{
    if (!view || view.get() == this)
        return;
    // Reordering an existing subview skips the move hooks and marks no layout.
    if (view->superview().get() == this) {
        auto current = std::find(subviews_.begin(), subviews_.end(), view);
        size_t currentIndex = static_cast<size_t>(current - subviews_.begin());
        subviews_.erase(current);
        // The index counts positions before the removal; for example, moving A of [A, B, C] to
        // index 3 erases it to [B, C] and inserts at 2, giving [B, C, A].
        if (index > currentIndex)
            --index;
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())), view);
        return;
    }
    attachSubview(view, index);
}

void UIView::attachSubview(const std::shared_ptr<UIView>& view, size_t index)
{
    // Keeps the view alive while removeFromSuperview drops the old parent's reference.
    auto keepAlive = view;
    view->removeFromSuperview();
    view->willMoveToSuperview(sharedView());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())), view);
    // The superview link is set after insertion and before didMoveToSuperview, so the hook sees
    // the new parent.
    view->superview_ = sharedView();
    view->didMoveToSuperview();
    didAddSubview(view);
    view->setNeedsLayout();
    setNeedsLayout();
}

void UIView::insertSubviewBelowSubview(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling)
{
    auto found = std::find(subviews_.begin(), subviews_.end(), sibling);
    // An unknown sibling puts the view at the front.
    if (found == subviews_.end())
        return addSubview(view);
    insertSubviewAtIndex(view, static_cast<size_t>(found - subviews_.begin()));
}

void UIView::insertSubviewAboveSubview(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling)
{
    auto found = std::find(subviews_.begin(), subviews_.end(), sibling);
    if (found == subviews_.end())
        return addSubview(view);
    insertSubviewAtIndex(view, static_cast<size_t>(found - subviews_.begin()) + 1);
}

void UIView::bringSubviewToFront(const std::shared_ptr<UIView>& view)
{
    if (view && view->superview().get() == this)
        insertSubviewAtIndex(view, subviews_.size());
}

void UIView::sendSubviewToBack(const std::shared_ptr<UIView>& view)
{
    if (view && view->superview().get() == this)
        insertSubviewAtIndex(view, 0);
}

void UIView::removeFromSuperview()
{
    auto parent = superview();
    if (!parent)
        return;
    auto self = sharedView();
    // Running animations are interrupted, and a first responder inside this subtree resigns,
    // before the hooks run and the view detaches.
    kovaline::ViewAnimations::interrupt(*layer_);
    endEditing(true);
    parent->willRemoveSubview(self);
    willMoveToSuperview(nullptr);
    std::erase(parent->subviews_, self);
    superview_.reset();
    didMoveToSuperview();
    parent->setNeedsLayout();
}

bool UIView::isDescendantOfView(const UIView* view) const
{
    // A view counts as its own descendant.
    for (const UIView* current = this; current; current = current->superview_.lock().get()) {
        if (current == view)
            return true;
    }
    return false;
}

std::shared_ptr<UIWindow> UIView::window() const
{
    // A window returns itself; a view outside any window returns null.
    std::shared_ptr<const UIView> current = sharedAs<const UIView>();
    while (current) {
        if (auto window = std::dynamic_pointer_cast<const UIWindow>(current))
            return std::const_pointer_cast<UIWindow>(window);
        current = current->superview();
    }
    return nullptr;
}

std::shared_ptr<UIView> UIView::viewWithTag(long tag)
{
    // Searches depth-first with the view itself first and subviews in order; the first match wins.
    if (tag_ == tag)
        return sharedView();
    for (const auto& subview : subviews_) {
        if (auto found = subview->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

void UIView::setAlpha(CGFloat alpha)
{
    kovaline::ViewAnimations::noteChange(layer_);
    alpha_ = alpha;
}

void UIView::setBackgroundColor(std::optional<UIColor> color)
{
    kovaline::ViewAnimations::noteChange(layer_);
    layer_->setBackgroundColor(std::move(color));
    setNeedsDisplay();
}

bool UIView::isVisibleOnScreen() const
{
    for (const UIView* current = this; current; current = current->superview_.lock().get()) {
        // Any hidden or nearly transparent ancestor hides the view; being in a window is not
        // checked.
        if (current->hidden_ || current->alpha_ < kMinimumHitAlpha)
            return false;
    }
    return true;
}

std::shared_ptr<UIView> UIView::hitTest(CGPoint point)
{
    // The point must fall inside this view's own bounds, so parts of subviews outside it cannot be
    // hit.
    if (hidden_ || !userInteractionEnabled_ || alpha_ < kMinimumHitAlpha || !pointInside(point))
        return nullptr;
    // Walks from the last subview back, because later subviews are drawn on top.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const auto& subview = *it;
        CGPoint inSubview = subview->convertPointFromView(point, this);
        if (auto hit = subview->hitTest(inSubview))
            return hit;
    }
    // If no subview is hit, this view takes the point.
    return sharedView();
}

bool UIView::pointInside(CGPoint point) const
{
    return CGRectContainsPoint(bounds_, point);
}

void UIView::setNeedsLayout()
{
    needsLayout_ = true;
    scheduleUpdatePass();
}

void UIView::setNeedsDisplay()
{
    needsDisplay_ = true;
    scheduleUpdatePass();
}

void UIView::setHidden(bool hidden)
{
    // Showing a view reschedules without marking it, so marks made while it was hidden get
    // handled.
    hidden_ = hidden;
    // What was marked while hidden is drawn once shown.
    if (!hidden)
        scheduleUpdatePass();
}

void UIView::scheduleUpdatePass()
{
    // A view that no shared pointer owns schedules nothing.
    auto root = weakAs<UIView>().lock();
    if (!root)
        return;
    while (auto parent = root->superview())
        root = parent;
    // Only trees rooted in a window schedule a pass, and the flag keeps one pass pending; the
    // other marks wait for that pass.
    if (root->updatePassScheduled_ || !std::dynamic_pointer_cast<UIWindow>(root))
        return;
    root->updatePassScheduled_ = true;
    std::weak_ptr<UIView> weakRoot = root;
    // Captures the window weakly, so a pending pass does not keep it alive.
    NSRunLoop::mainRunLoop().post([weakRoot] {
        if (auto root = weakRoot.lock()) {
            // The flag is cleared first, so marks made during layout or drawing schedule another
            // pass.
            root->updatePassScheduled_ = false;
            root->layoutIfNeeded();
            root->displayMarkedViews();
        }
    });
}

void UIView::displayMarkedViews()
{
    // A hidden view and its subtree keep their marks until a later pass after it is shown.
    if (hidden_)
        return;
    auto self = sharedView();
    if (needsDisplay_) {
        // Cleared first: a view that marks itself again while drawing is drawn on the next pass.
        needsDisplay_ = false;
        // Each redraw draws into a fresh context, which replaces the layer's contents.
        auto context = std::make_shared<CGContext>();
        UIGraphicsPushContext(context);
        drawRect(bounds_);
        UIGraphicsPopContext();
        layer_->setContents(std::move(context));
    }
    for (const auto& subview : std::vector(subviews_))
        subview->displayMarkedViews();
}

void UIView::layoutIfNeeded()
{
    auto self = sharedView();
    if (needsLayout_) {
        // The parent lays out before its subviews, so the subviews' own layout sees the frames it
        // set.
        needsLayout_ = false;
        layoutSubviews();
        if (auto controller = viewController())
            controller->viewDidLayoutSubviews();
    }
    for (const auto& subview : std::vector(subviews_))
        subview->layoutIfNeeded();
}

// The base returns the current size, so sizeToFit changes nothing unless a subclass overrides
// this.
CGSize UIView::sizeThatFits(CGSize) const
{
    return bounds_.size;
}

void UIView::sizeToFit()
{
    CGRect current = frame();
    CGSize fitting = sizeThatFits(current.size);
    setFrame(CGRectMake(current.origin.x, current.origin.y, fitting.width, fitting.height));
}

void UIView::drawRect(const CGRect&) { }

bool UIView::drawViewHierarchyInRect(const CGRect& rect, bool)
{
    auto context = UIGraphicsGetCurrentContext();
    if (!context)
        return false;
    context->saveGState();
    // Shifts the drawing so the view's bounds origin lands on the rect's origin.
    context->translateCTM(rect.origin.x - bounds_.origin.x, rect.origin.y - bounds_.origin.y);
    drawHierarchy(*context);
    context->restoreGState();
    return true;
}

void UIView::drawHierarchy(CGContext& context)
{
    // A hidden or nearly transparent view skips its whole subtree; other alpha values do not
    // change the drawing.
    if (hidden_ || alpha_ < kMinimumHitAlpha)
        return;
    if (auto color = backgroundColor()) {
        context.setFillColor(*color);
        context.fillRect(bounds_);
    }
    drawRect(bounds_);
    // Subviews are drawn in order, so later ones paint over earlier ones.
    for (const auto& subview : subviews_) {
        CGRect frame = subview->frame();
        context.saveGState();
        context.translateCTM(frame.origin.x - subview->bounds_.origin.x, frame.origin.y - subview->bounds_.origin.y);
        // The clip is applied after the translation, so it is in the subview's own coordinates.
        if (subview->clipsToBounds())
            context.clipToRect(subview->bounds_);
        subview->drawHierarchy(context);
        context.restoreGState();
    }
}

bool UIView::endEditing(bool)
{
    auto responder = std::dynamic_pointer_cast<UIView>(currentFirstResponder());
    // Acts only when the first responder is this view or inside it; the result is whether it
    // resigned.
    if (!responder || !responder->isDescendantOfView(this))
        return false;
    return responder->resignFirstResponder();
}

UIView::ScreenText UIView::screenText() const
{
    auto label = accessibilityLabel();
    // With no label, or an empty one, the view contributes no screen text.
    if (!label || label->empty())
        return {};
    return { "text " + kovaline::quotedText(*label) };
}

std::shared_ptr<UIResponder> UIView::nextResponder() const
{
    // The responder chain goes to a managing view controller first, then to the superview.
    if (auto controller = viewController())
        return controller;
    return superview();
}
