/*
 * Stores a page count and the current page, re-clamping the page after every change. It hides the
 * control for a single page when asked. A tap advances one page and reports value-changed.
 */
#include "platform/uikit/UIPageControl.h"

#include <fmt/format.h>

#include <algorithm>

void UIPageControl::setNumberOfPages(long pages)
{
    // A negative count becomes 0. The current page is then re-clamped: page 4 with 3 pages becomes
    // 2.
    numberOfPages_ = std::max(0L, pages);
    setCurrentPage(currentPage_);
    applyHiding();
}

void UIPageControl::setCurrentPage(long page)
{
    // With no pages the upper bound is max(0, -1), so the page is 0.
    currentPage_ = std::clamp(page, 0L, std::max(0L, numberOfPages_ - 1));
    setNeedsDisplay();
}

void UIPageControl::setHidesForSinglePage(bool hides)
{
    hidesForSinglePage_ = hides;
    applyHiding();
}

void UIPageControl::applyHiding()
{
    // Clearing the flag leaves the hidden state as it was.
    if (hidesForSinglePage_)
        setHidden(numberOfPages_ <= 1);
}

void UIPageControl::touchUp(bool inside)
{
    UIControl::touchUp(inside);
    // On the last page a tap changes nothing and sends no event.
    if (!inside || !isEnabled() || currentPage_ + 1 >= numberOfPages_)
        return;
    setCurrentPage(currentPage_ + 1);
    sendActionsForControlEvents(UIControlEventValueChanged);
}

UIView::ScreenText UIPageControl::screenText() const
{
    if (numberOfPages_ <= 0)
        return { "", false };
    return { fmt::format("page {} of {}", currentPage_ + 1, numberOfPages_), false };
}
