/*
 * Shows a data source's pages side by side in a paging scroll view, with a page control under them
 * and optional side buttons. Swipes, the page control, the side buttons and changeToPage each move
 * the scroll offset and then re-sync the page control, selectedPage_, the buttons and the page
 * views. pages_ holds page views only around the current page, and it is rebuilt from the data
 * source after reloadData. Delegate calls go through a weak pointer, so a missing delegate just
 * skips them. A deceleration that starts past the last page schedules the finish callback.
 */
#include "shared_utils/ui/SUWizardView.h"

#include "platform/foundation/NSRunLoop.h"
#include "shared_utils/foundation/SUInnerLocalStringUtils.h"

#include <cmath>

namespace {

constexpr double kDarkGreyWhite = 1.0 / 3;
constexpr double kLightGreyWhite = 2.0 / 3;
constexpr CGFloat kSideButtonAlpha = 0.5;
constexpr CGFloat kSideButtonWidthShare = 10;
constexpr CGFloat kSideButtonHeightShare = 2;

}

// Resets the state on every call, but creates the scroll view, its tap recognizer and the page
// control only once. Later calls keep those views, and their targets and delegates already point
// at this view.
void SUWizardView::onUiInit()
{
    pages_.clear();
    hasNavButton_ = false;
    isInnerButton_ = true;
    enablePageTouch_ = false;
    selectedPage_ = 0;
    CGRect area = bounds();
    if (!scrollView_) {
        scrollView_ = UIView::create<UIScrollView>(area);
        scrollView_->setPagingEnabled(true);
        scrollView_->setShowsHorizontalScrollIndicator(false);
        scrollView_->setShowsVerticalScrollIndicator(false);
        scrollView_->setAlwaysBounceVertical(false);
        scrollView_->setDirectionalLockEnabled(true);
        scrollView_->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(sharedAs<SUWizardView>()));
        auto tap = UITapGestureRecognizer::create(sharedAs<SUWizardView>(), &SUWizardView::onClickView);
        tap->setDelegate(std::static_pointer_cast<UIGestureRecognizerDelegate>(sharedAs<SUWizardView>()));
        UITapGestureRecognizer::addToView(scrollView_, tap);
        addSubview(scrollView_);
    }
    if (!sliderPC_) {
        sliderPC_ = UIView::create<UIPageControl>(
            CGRectMake(0, area.size.height - kPageControlHeight, area.size.width, kPageControlHeight));
        sliderPC_->addTarget(sharedAs<SUWizardView>(), &SUWizardView::onPageChanged, UIControlEventValueChanged);
        sliderPC_->setHidesForSinglePage(false);
        sliderPC_->setCurrentPageIndicatorTintColor(UIColor::colorWithWhite(kDarkGreyWhite, 1));
        sliderPC_->setPageIndicatorTintColor(UIColor::colorWithWhite(kLightGreyWhite, 1));
        addSubview(sliderPC_);
    }
}

// When the side buttons lie outside the pages, the pages fill the gap between them. For example, a
// left button ending at 32 and a right button starting at 288 give x0 = 32 and width = 256.
void SUWizardView::onUiLayout()
{
    CGRect area = bounds();
    CGFloat x0 = 0;
    CGFloat width = area.size.width;
    if (!isInnerButton_ && hasNavButton_ && rightButton_) {
        x0 = leftButton_ ? CGRectGetMaxX(leftButton_->frame()) : 0;
        width = rightButton_->frame().origin.x - x0;
    }
    scrollView_->setFrame(CGRectMake(x0, 0, width, area.size.height));
    sliderPC_->setFrame(CGRectMake(x0, area.size.height - kPageControlHeight, width, kPageControlHeight));
    // A data source that has no count leaves the content size and page count as they were.
    if (auto count = datasourse_ ? datasourse_->pageCountsOfWizardView(*this) : std::nullopt) {
        scrollView_->setContentSize(CGSizeMake(width * static_cast<CGFloat>(*count), area.size.height));
        sliderPC_->setNumberOfPages(*count);
        // Re-applies the offset because the page width may have changed, so offset page × width
        // lands on the same page.
        changeToPage(selectedPage_, false);
    }
    if (hasNavButton_)
        initNaveButtons();
}

std::int64_t SUWizardView::pageCount()
{
    auto count = datasourse_ ? datasourse_->pageCountsOfWizardView(*this) : std::nullopt;
    return count.value_or(0);
}

void SUWizardView::reloadData()
{
    selectedPage_ = 0;
    for (const auto& [page, view] : pages_) {
        if (view->superview())
            view->removeFromSuperview();
    }
    pages_.clear();
    checkPageViews();
}

void SUWizardView::setSelectedPage(std::int64_t page)
{
    selectedPage_ = page;
    changeToPage(page, true);
}

void SUWizardView::changeToPage(std::int64_t page, bool animated)
{
    // Holds a strong reference so the view outlives delegate callbacks made during this call.
    auto keep = sharedAs<SUWizardView>();
    selectedPage_ = page;
    sliderPC_->setCurrentPage(page);
    slideToPage(page, animated);
    // Runs after slideToPage so the buttons and page views match the new page.
    checkLeftRight();
    checkPageViews();
    if (auto delegate = delegate_.lock())
        delegate->wizardViewDidScrollToPage(*this, page);
}

void SUWizardView::slideToPage(std::int64_t page, bool animated)
{
    // The page's rectangle is exactly the scroll view's size, so bringing it into view means
    // moving the content offset to its origin.
    CGFloat width = scrollView_->frame().size.width;
    scrollView_->setContentOffset(CGPointMake(static_cast<CGFloat>(page) * width, 0), animated);
    if (auto delegate = delegate_.lock())
        delegate->wizardViewDidScrollToPage(*this, page);
}

double SUWizardView::scrollRatio() const
{
    CGFloat width = scrollView_->frame().size.width;
    return width > 0 ? scrollView_->contentOffset().x / width : 0;
}

std::int64_t SUWizardView::pageFromScrollPosition() const
{
    // Truncates toward the lower page. For example, offset 479 with width 320 gives page 1.
    CGFloat width = scrollView_->bounds().size.width;
    return width > 0 ? static_cast<std::int64_t>(scrollView_->contentOffset().x / width) : 0;
}

// Keeps a three-page window. At page 3 it ensures pages 2, 3 and 4 and drops pages 1 and 5. Only
// pages at distance two are dropped, so after a longer jump the earlier window stays in pages_.
void SUWizardView::checkPageViews()
{
    if (!datasourse_)
        return;
    std::int64_t page = pageFromScrollPosition();
    for (std::int64_t shown : { page, page - 1, page + 1 })
        addPage(shown);
    for (std::int64_t far : { page - 2, page + 2 })
        dropPage(far);
}

// Pages out of range are ignored, and so are pages for which the data source returns nullopt or a
// null view. Nothing is cached for them.
void SUWizardView::addPage(std::int64_t page)
{
    if (page < 0 || page >= pageCount())
        return;
    std::shared_ptr<UIView> view;
    if (auto cached = pages_.find(page); cached != pages_.end()) {
        view = cached->second;
    } else {
        auto given = datasourse_->wizardViewViewForPage(*this, page);
        if (!given || !*given)
            return;
        view = *given;
    }
    CGRect area = scrollView_->bounds();
    CGRect frame = CGRectMake(area.size.width * static_cast<CGFloat>(page), area.origin.y, area.size.width, area.size.height);
    // Re-adds the view only when it is not in the scroll view at the right frame, for example
    // after the width changed. Page n sits at x = n × width.
    if (view->superview() != scrollView_ || view->frame() != frame) {
        view->removeFromSuperview();
        view->setFrame(frame);
        scrollView_->addSubview(view);
    }
    pages_[page] = view;
}

void SUWizardView::dropPage(std::int64_t page)
{
    if (page < 0 || page >= pageCount())
        return;
    auto cached = pages_.find(page);
    if (cached == pages_.end())
        return;
    cached->second->removeFromSuperview();
    pages_.erase(cached);
}

// Only toggles visibility of buttons that already exist. Turning the buttons on creates them
// through initNaveButtons.
void SUWizardView::setHasNavButton(bool has)
{
    hasNavButton_ = has;
    for (const auto& button : { leftButton_, rightButton_ }) {
        if (button)
            button->setHidden(!has);
    }
    if (has)
        initNaveButtons();
}

void SUWizardView::setIsInnerButton(bool inner)
{
    isInnerButton_ = inner;
    setNeedsLayout();
    layoutIfNeeded();
}

// Nothing happens until the scroll view has a frame. With a 320×480 area, each button is 32×240
// and offset 120 from the top.
void SUWizardView::initNaveButtons()
{
    CGRect area = scrollView_->frame();
    if (area == CGRectZero)
        return;
    auto buttonWidth = static_cast<CGFloat>(static_cast<float>(area.size.width / kSideButtonWidthShare));
    auto buttonHeight = static_cast<CGFloat>(static_cast<float>(area.size.height / kSideButtonHeightShare));
    CGFloat offset = std::trunc((area.size.height - buttonHeight) / 2);
    if (!leftButton_)
        leftButton_ = makeSideButton("<", "Preview",
            CGRectMake(area.origin.x, area.origin.y + offset, buttonWidth, buttonHeight), &SUWizardView::previewView);
    if (!rightButton_)
        rightButton_ = makeSideButton(">", "Next",
            CGRectMake(area.origin.x + area.size.width - buttonWidth, area.origin.y + offset, buttonWidth, buttonHeight),
            &SUWizardView::nextView);
    // Buttons are sized only when created. Later calls re-centre them vertically, put the left one
    // at x 0 and round the right one's x down to whole points.
    CGFloat y = std::trunc((area.size.height - leftButton_->frame().size.height) / 2);
    CGRect left = leftButton_->frame();
    leftButton_->setFrame(CGRectMake(0, y, left.size.width, left.size.height));
    CGRect right = rightButton_->frame();
    rightButton_->setFrame(CGRectMake(std::trunc(right.origin.x), y, right.size.width, right.size.height));
    checkLeftRight();
}

// The button adds itself to this view and calls action on touch-up.
std::shared_ptr<UIButton> SUWizardView::makeSideButton(const char* title, const char* accessibilityKey,
    const CGRect& frame, void (SUWizardView::*action)(UIControl&))
{
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithWhite(kDarkGreyWhite, 1), UIControlStateNormal);
    button->setBackgroundColor(UIColor::colorWithWhite(kLightGreyWhite, 1));
    button->setAlpha(kSideButtonAlpha);
    button->setAccessibilityLabel(SUInnerLocalStringUtils::getInnerStringWithKey(accessibilityKey));
    button->setFrame(frame);
    button->addTarget(sharedAs<SUWizardView>(), action, UIControlEventTouchUpInside);
    addSubview(button);
    return button;
}

// Hides "<" on the first page and ">" on the last. With no pages, pageCount() − 1 is −1, so ">" is
// hidden as well.
void SUWizardView::checkLeftRight()
{
    if (!hasNavButton_ || !leftButton_ || !rightButton_)
        return;
    long current = sliderPC_->currentPage();
    leftButton_->setHidden(current == 0);
    rightButton_->setHidden(current >= pageCount() - 1);
}

// Does nothing on the first page.
void SUWizardView::previewView(UIControl&)
{
    long current = sliderPC_->currentPage();
    if (current >= 1)
        changeToPage(current - 1, true);
}

// Does nothing on the last page.
void SUWizardView::nextView(UIControl&)
{
    long current = sliderPC_->currentPage();
    if (current < pageCount() - 1)
        changeToPage(current + 1, true);
}

// Reads currentPage, which the page control has already moved, and brings the scroll view to that
// page.
void SUWizardView::onPageChanged(UIControl&)
{
    selectedPage_ = sliderPC_->currentPage();
    slideToPage(selectedPage_, true);
    checkLeftRight();
    checkPageViews();
}

void SUWizardView::onClickView(UITapGestureRecognizer&)
{
    if (auto delegate = delegate_.lock())
        delegate->wizardViewDidClickPage(*this, sliderPC_->currentPage());
}

// Lets page taps reach onClickView only while enablePageTouch_ is set.
bool SUWizardView::gestureRecognizerShouldReceiveTouch(UITapGestureRecognizer&)
{
    return enablePageTouch_;
}

// A ratio past the last index means the swipe went beyond the last page. For example, 3 pages of
// width 320 at offset 700 give 2.19 > 2. The finish runs after kFinishDelay through a weak
// pointer, so a view released in the meantime is not kept alive.
void SUWizardView::scrollViewWillBeginDecelerating(UIScrollView&)
{
    if (scrollRatio() > static_cast<double>(pageCount() - 1)) {
        std::weak_ptr<SUWizardView> weakSelf = sharedAs<SUWizardView>();
        NSRunLoop::mainRunLoop().schedule(kFinishDelay, [weakSelf] {
            if (auto wizard = weakSelf.lock())
                wizard->onWizardFinished();
        });
        return;
    }
    checkLeftRight();
    checkPageViews();
}

// The resting offset decides the page, and the page control and selectedPage_ follow it.
void SUWizardView::scrollViewDidEndDecelerating(UIScrollView&)
{
    std::int64_t page = pageFromScrollPosition();
    sliderPC_->setCurrentPage(page);
    selectedPage_ = page;
    checkPageViews();
    checkLeftRight();
    if (auto delegate = delegate_.lock())
        delegate->wizardViewDidScrollToPage(*this, page);
}

void SUWizardView::onWizardFinished()
{
    if (auto delegate = delegate_.lock())
        delegate->wizardViewDidFinished(*this);
}
