/*
 * The content offset is the bounds origin. Each change notifies the weakly held observers by key
 * and tells the delegate. Touches drive a drag: the first move starts dragging, and each move
 * shifts the offset along one axis by the finger's movement. Ending or cancelling calls
 * endDragging, which snaps to pages when paging is on and clamps to the content plus insets.
 * dragToContentOffset runs a whole drag in one call.
 */
#include "platform/uikit/UIScrollView.h"

#include "platform/uikit/UITouch.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

UIScrollView::UIScrollView()
{
    // Content outside the bounds is not drawn.
    setClipsToBounds(true);
}

void UIScrollView::setContentOffset(CGPoint offset)
{
    // An unchanged offset returns early, with no notification and no scrollViewDidScroll.
    if (offset == contentOffset())
        return;
    CGRect moved = bounds();
    moved.origin = offset;
    setBounds(moved);
    // Keeps the view alive while observers and the delegate run.
    auto self = sharedView();
    notifyObservers("contentOffset");
    if (auto delegate = delegate_.lock())
        delegate->scrollViewDidScroll(*this);
}

void UIScrollView::setContentOffset(CGPoint offset, bool)
{
    setContentOffset(offset);
}

void UIScrollView::setContentSize(CGSize size)
{
    contentSize_ = size;
    notifyObservers("contentSize");
}

void UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate> delegate)
{
    delegate_ = std::move(delegate);
    notifyObservers("delegate");
}

void UIScrollView::addObserver(const std::shared_ptr<UIScrollViewObserver>& observer)
{
    observers_.push_back(observer);
}

void UIScrollView::removeObserver(const UIScrollViewObserver* observer)
{
    // Also prunes observers that have already been destroyed.
    std::erase_if(observers_, [&](const auto& held) {
        auto locked = held.lock();
        return !locked || locked.get() == observer;
    });
}

void UIScrollView::notifyObservers(const std::string& key)
{
    auto self = sharedView();
    // An observer may remove itself while it is told.
    auto observers = observers_;
    for (const auto& held : observers) {
        if (auto observer = held.lock())
            observer->scrollViewDidChangeValueForKey(*this, key);
    }
}

void UIScrollView::dragToContentOffset(CGPoint offset)
{
    // With scrolling disabled, nothing moves and the delegate hears nothing.
    if (!scrollEnabled_)
        return;
    auto self = sharedView();
    dragging_ = true;
    if (auto delegate = delegate_.lock())
        delegate->scrollViewWillBeginDragging(*this);
    setContentOffset(offset);
    endDragging();
}

CGPoint UIScrollView::settledOffset(CGPoint offset) const
{
    CGSize page = bounds().size;
    CGPoint settled = offset;
    if (pagingEnabled_ && page.width > 0 && page.height > 0) {
        // Rounds to the nearest page: width 320 and x 500 give 1.5625, which rounds to 2, so x
        // becomes 640.
        settled.x = std::round(settled.x / page.width) * page.width;
        settled.y = std::round(settled.y / page.height) * page.height;
    }
    // max keeps the range valid when the content is smaller than the bounds: content 200, width
    // 320 and no insets give an upper bound of max(0, -120), which is 0.
    settled.x = std::clamp(settled.x, -contentInset_.left, std::max(-contentInset_.left, contentSize_.width + contentInset_.right - page.width));
    settled.y = std::clamp(settled.y, -contentInset_.top, std::max(-contentInset_.top, contentSize_.height + contentInset_.bottom - page.height));
    return settled;
}

// Lets go of the content: the delegate hears the end of the drag (and may change the insets),
// then the content decelerates to where it settles.
void UIScrollView::endDragging()
{
    // Cleared before the delegate is called, so the delegate sees dragging as over.
    dragging_ = false;
    notifyObservers("dragging");
    if (auto delegate = delegate_.lock())
        delegate->scrollViewDidEndDragging(*this, true);
    if (auto delegate = delegate_.lock())
        delegate->scrollViewWillBeginDecelerating(*this);
    // settledOffset reads the insets at this point, after the delegate may have changed them.
    setContentOffset(settledOffset(contentOffset()));
    if (auto delegate = delegate_.lock())
        delegate->scrollViewDidEndDecelerating(*this);
    didSettle();
}

void UIScrollView::touchesMoved(const UITouch& touch)
{
    if (!scrollEnabled_) {
        UIView::touchesMoved(touch);
        return;
    }
    auto self = sharedView();
    // Both points come from the same coordinate space, so their difference is the finger's
    // movement.
    CGPoint now = touch.locationInView(nullptr);
    CGPoint before = touch.previousLocationInView(nullptr);
    if (!dragging_) {
        dragging_ = true;
        if (auto delegate = delegate_.lock())
            delegate->scrollViewWillBeginDragging(*this);
    }
    CGSize page = bounds().size;
    // Horizontal only when content is wider but not taller than the bounds; in every other case
    // the drag is vertical.
    bool horizontal = contentSize_.width > page.width && contentSize_.height <= page.height;
    CGPoint offset = contentOffset();
    // Content moves against the finger: a move 30 points right lowers x by 30.
    if (horizontal)
        offset.x -= now.x - before.x;
    else
        offset.y -= now.y - before.y;
    // Nothing is clamped mid-drag; endDragging settles the offset on release.
    setContentOffset(offset);
    touch.setHandled(true);
}

void UIScrollView::touchesEnded(const UITouch& touch)
{
    // A touch that never dragged, such as a tap, passes up the chain.
    if (!dragging_) {
        UIView::touchesEnded(touch);
        return;
    }
    auto self = sharedView();
    endDragging();
    touch.setHandled(true);
}

void UIScrollView::touchesCancelled(const UITouch& touch)
{
    if (!dragging_) {
        UIView::touchesCancelled(touch);
        return;
    }
    auto self = sharedView();
    // Unlike ended, a cancelled drag does not mark the touch handled.
    endDragging();
}

UIView::ScreenText UIScrollView::screenText() const
{
    CGSize page = bounds().size;
    if (!pagingEnabled_ || page.width <= 0 || page.height <= 0)
        return {};
    // Here horizontal depends on width alone.
    bool horizontal = contentSize_.width > page.width;
    CGFloat pageLength = horizontal ? page.width : page.height;
    CGFloat contentLength = horizontal ? contentSize_.width : contentSize_.height;
    CGFloat offset = horizontal ? contentOffset().x : contentOffset().y;
    // Content 700 with page 320 gives 2.1875, rounded up to 3 pages; there is always at least one.
    auto count = std::max(1L, std::lround(std::ceil(contentLength / pageLength)));
    // Offset 500 gives 1.5625, which rounds to index 2: "scroll page 3 of 3".
    auto current = std::clamp(std::lround(offset / pageLength), 0L, count - 1);
    return { fmt::format("scroll page {} of {}", current + 1, count) };
}
