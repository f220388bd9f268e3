#include "platform/uikit/UIScrollView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

UIScrollView::UIScrollView()
{
    setClipsToBounds(true);
}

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
    CGPoint settled = offset;
    if (pagingEnabled_ && page.width > 0 && page.height > 0) {
        settled.x = std::round(settled.x / page.width) * page.width;
        settled.y = std::round(settled.y / page.height) * page.height;
    }
    settled.x = std::clamp(settled.x, -contentInset_.left, std::max(-contentInset_.left, contentSize_.width + contentInset_.right - page.width));
    settled.y = std::clamp(settled.y, -contentInset_.top, std::max(-contentInset_.top, contentSize_.height + contentInset_.bottom - page.height));
    dragging_ = true;
    if (auto delegate = delegate_.lock())
        delegate->scrollViewWillBeginDragging(*this);
    setContentOffset(offset);
    dragging_ = false;
    if (auto delegate = delegate_.lock())
        delegate->scrollViewDidEndDragging(*this, true);
    if (auto delegate = delegate_.lock())
        delegate->scrollViewWillBeginDecelerating(*this);
    setContentOffset(settled);
    if (auto delegate = delegate_.lock())
        delegate->scrollViewDidEndDecelerating(*this);
}

UIView::ScreenText UIScrollView::screenText() const
{
    CGSize page = bounds().size;
    if (!pagingEnabled_ || page.width <= 0 || page.height <= 0)
        return {};
    bool horizontal = contentSize_.width > page.width;
    CGFloat pageLength = horizontal ? page.width : page.height;
    CGFloat contentLength = horizontal ? contentSize_.width : contentSize_.height;
    CGFloat offset = horizontal ? contentOffset().x : contentOffset().y;
    auto count = std::max(1L, std::lround(std::ceil(contentLength / pageLength)));
    auto current = std::clamp(std::lround(offset / pageLength), 0L, count - 1);
    return { fmt::format("scroll page {} of {}", current + 1, count) };
}
