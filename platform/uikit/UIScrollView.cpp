#include "platform/uikit/UIScrollView.h"

#include <algorithm>
#include <cmath>

void UIScrollView::setContentOffset(CGPoint offset)
{
    if (offset == contentOffset())
        return;
    CGRect moved = bounds();
    moved.origin = offset;
    setBounds(moved);
    auto self = sharedView();
    if (auto delegate = delegate_.lock())
        delegate->scrollViewDidScroll(*this);
}

void UIScrollView::setContentOffset(CGPoint offset, bool)
{
    setContentOffset(offset);
}

void UIScrollView::dragToContentOffset(CGPoint offset)
{
    if (!scrollEnabled_)
        return;
    auto self = sharedView();
    CGSize page = bounds().size;
    if (pagingEnabled_ && page.width > 0 && page.height > 0) {
        offset.x = std::round(offset.x / page.width) * page.width;
        offset.y = std::round(offset.y / page.height) * page.height;
    }
    offset.x = std::clamp(offset.x, -contentInset_.left, std::max(-contentInset_.left, contentSize_.width + contentInset_.right - page.width));
    offset.y = std::clamp(offset.y, -contentInset_.top, std::max(-contentInset_.top, contentSize_.height + contentInset_.bottom - page.height));
    dragging_ = true;
    if (auto delegate = delegate_.lock())
        delegate->scrollViewWillBeginDragging(*this);
    setContentOffset(offset);
    dragging_ = false;
    if (auto delegate = delegate_.lock())
        delegate->scrollViewDidEndDragging(*this, true);
    if (auto delegate = delegate_.lock())
        delegate->scrollViewDidEndDecelerating(*this);
}
