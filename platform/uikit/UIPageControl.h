#pragma once

#include "platform/uikit/UIControl.h"

#include <optional>

// The row of dots under a paged view: how many pages and which one is shown.
class UIPageControl : public UIControl {
public:
    long numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(long pages);
    // Kept within 0 and the last page.
    long currentPage() const { return currentPage_; }
    void setCurrentPage(long page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides);
    // Dot colours; none keeps the platform's.
    const std::optional<UIColor>& pageIndicatorTintColor() const { return pageIndicatorTintColor_; }
    void setPageIndicatorTintColor(std::optional<UIColor> color) { pageIndicatorTintColor_ = std::move(color); }
    const std::optional<UIColor>& currentPageIndicatorTintColor() const { return currentPageIndicatorTintColor_; }
    void setCurrentPageIndicatorTintColor(std::optional<UIColor> color) { currentPageIndicatorTintColor_ = std::move(color); }

    // A tap moves to the next page (the last stays) and sends value-changed.
    void touchUp(bool inside) override;
    // "page 2 of 3".
    ScreenText screenText() const override;

private:
    void applyHiding();

    long numberOfPages_ = 0;
    long currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    std::optional<UIColor> pageIndicatorTintColor_;
    std::optional<UIColor> currentPageIndicatorTintColor_;
};
